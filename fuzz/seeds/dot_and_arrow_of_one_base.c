/* Reaches field `f` of one base by both `.` and `->`. */
struct S { int f; };
struct S s;
a = s.f;
b = s->f;
s = t;
