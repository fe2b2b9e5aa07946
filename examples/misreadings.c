/* What -W tells beyond the shapes of warnings.c. */
int x, y, *r, *q;
r = q;
*r->f = x;       /* the window holds 'r->f': the '*' is left out */
y = q, r;        /* the comma is skipped: the path is 'qr' */
x = f(y);        /* so are the parentheses: the path is 'fy' */
my_var = x;      /* '_' is skipped: 'my' and 'var' are two names */
struct A a, b;   /* a '{' comes later, so this begins a definition */
int main() { a = b; }
/* ‮ a right-to-left override: the rest of this comment shows reversed */
