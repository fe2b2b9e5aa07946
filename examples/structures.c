/* Example 2: a record assigned whole joins its fields. */
struct T { int f; int g; };
struct T a, b;
a = b;
