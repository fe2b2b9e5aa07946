/**/ q /*/ r */ z
/* int x; */ y
/* a /* b */ int c; */ d
