/* Declarations with lists, initialisers, a missing `;`, a comment and a repeated name. */
int x, *p;
int *a, b;
char c; double d; float f;
int y = z;
int *r = &s;
int x char *c;
int x /* char y; */ ;
int x; int *x;
