/* A join carried two levels deep. */
int **pp, **qq, *p, *q, x, y;
pp = &p;
qq = &q;
p = &x;
q = &y;
pp = qq;
