// The page's host: the data is in the page's own blocks, and the selection
// is kept in the address (#path=…&with=…), which Back does not step
// through; the script draws the data once.
const host = {
  block: (id) => document.getElementById(id).textContent,
  signal: undefined,
  address: () => location.hash.slice(1),
  remember: (hash) => {
    const address = hash ? `#${hash}` : '';
    if (location.hash !== address) history.replaceState(null, '', address || location.pathname + location.search);
  },
  onAddress: (restore) => addEventListener('hashchange', restore),
  reveal: true,
};
