/* Words that only begin with `struct`, each before a braced body. */
structX { int a; };
structure { int a; };
