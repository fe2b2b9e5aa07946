/* Takes an address, copies a pointer, stores through it, then copies a structure whole. */
struct S { int a; int *b; };
int x, y, *p, *q;
struct S s, t;
p = &x;
q = p;
*q = y;
t = s;
