/* Example 1: a pointer assigned from another takes its target along. */
int x, y, *p, *q;
p = &x;
q = &y;
p = q;
