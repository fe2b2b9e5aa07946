/* Which way an assignment runs decides which relations take part. */
int *a, *b, c, d, *e;
*a = c;
*b = d;
a = e;
e = b;
