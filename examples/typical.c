/* Joins paths by an address, a pointer copy, a store and a structure copy. */
struct S { int a; int *b; };
int x, y, *p, *q;
struct S s, t;
/* aliases */
p = &x;
q = p;
*q = y;
t = s;
