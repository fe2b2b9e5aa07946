/* Declares and assigns `u`, whose structure U has no definition here. */
struct A { int a; };
struct U u;
x = u;
