/* Operators, names and numbers, some run together and some split by spaces. */
p->f = &x;
*q = s.g;
my_var = a1;
a-b a - > b
007 1x
integer INT long
