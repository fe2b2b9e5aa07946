/* Definitions with shared type words, an array, double pointers, no fields or no name. */
struct node { int a; int *p; };
struct S { int a, b; };
struct S { int *a, *b; };
struct S { char c; float f; double *d; };
struct S { int a[10]; };
struct S { int **pp; };
struct E { };
struct { int a; };
