/* Self-assignment, then joins that are already implied or repeated. */
a = a;
p = q; q = r; p = r; p = r;
