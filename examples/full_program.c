/* Example 3: pointers and a record type together. */
struct node { int val; int *ptr; };
int x, y, *p, *q;
struct node s, *r;
p = &x;
q = p;
r = &s;
y = r->val;
*q = y;
