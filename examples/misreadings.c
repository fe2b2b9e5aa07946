/* What -W tells beyond the shapes of warnings.c. */
int x, y, *r, *q;
r = q;
*r->f = x;       /* the window holds 'r->f': the '*' is left out */
y = q, r;        /* the comma is skipped: the path is 'qr' */
x = f(y);        /* so are the parentheses: the path is 'fy' */
my_var = x;      /* '_' is skipped: 'my' and 'var' are two names */
struct A a, b;   /* a '{' comes later, so this begins a definition */
int main() { a = b; }
/* What C reads otherwise, one habit a line. */
// q = r;        /* '//' starts no comment: this merges q and r */
/* a /* b */ y = x; */       /* comments nest: 'y = x' is in the comment */
int *p = &x;     /* an initialiser joins nothing */
void g(int *a) { a = r; }    /* the list of 'int' runs on to its ';' */
struct T { int f; } t1;      /* 't1' is declared by nothing */
x = s;           /* 's' is named before its declaration below */
p += q;          /* read as 'p = q' */
x = 'y';         /* quotes are skipped: this is the name 'y' */
p = NULL;        /* 'NULL' is a name never declared */
typedef int *P;
P t2;            /* no type word and no '=': skipped whole */
struct T s;      /* declared after its use above */
int *x;          /* a second declaration is ignored: x stays simple */
/* ‮ a right-to-left override: the rest of this comment shows reversed */
