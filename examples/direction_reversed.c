/* The same assignments, the third one turned round. */
int *a, *b, c, d, *e;
*a = c;
*b = d;
e = a;
e = b;
