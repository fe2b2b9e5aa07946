/* Two variables of a two-field structure, assigned whole to one another. */
struct T { int f; int g; };
struct T a, b;
a = b;
