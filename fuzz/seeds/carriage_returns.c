x = y;
int a;
