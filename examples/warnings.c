/* Every kind of thing the analysis takes in silently; -W tells each.
   The brace of main() is the last one, so the declarations after it are
   declarations and not definitions. */
struct S { int f; int *g; };
main() { p = &x; }
struct S s;
struct U u;
int x, y, *p;
x = 5;
y = a[2];
= x;
x = ;
**p = y;
x = &s.f;
x = a*b;
y = r->val;
x = p ->;
a = b = c;
*/ y = u;
int n */ ;
z = w
int k
/* the end of input comes inside this comment, inside the declaration
   list of 'int k' and inside the right side of 'z = w'
