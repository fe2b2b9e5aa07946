int c, *p, *q;
// p = q; 'x' "y"
/* a /* b */ c */ p += q; c = '\'';
int *r = &c; void f(int *a) { a = q; }
struct S { int f; } s; t = u; struct S u;
p = NULL; n = sizeof(int);
typedef int *T; T v;
c = 'unclosed
struct A struct B { int f; }
