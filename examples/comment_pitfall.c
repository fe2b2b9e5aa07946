/* Careful: the struct word in this comment starts a definition, since a
   brace comes later on. That definition swallows the comment's end and
   everything after it, so this file reports no class at all. */
struct S { int a; };
int x, y;
x = y;
