/* Statements of other shapes are taken apart by the same token rules. */
int x, y, *p, a[10];
x = 5;              /* a number drops the assignment; x stays */
a = b = c;          /* one assignment whose right side is 'b=c' */
main() { p = &x; }  /* the left side is 'main{p' */
**p = y;            /* the whole side is no path: no merge */
y = a[2];           /* dropped too */
my_var = x;         /* 'my' and 'var' are two names: the side is 'myvar' */
