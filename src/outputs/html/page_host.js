// The page's host: the data is in the page's own blocks, and the selection
// is kept in the address (#path=…&with=…), which Back does not step
// through; the script draws the data once. A page shown in a frame of its
// own markup (a notebook's srcdoc frame, about:srcdoc) has no address of
// its own: there the selection is not kept.
export const pageHost = (() => {
  const host = {
    block: (id) => document.getElementById(id)?.textContent ?? null,
    // A block too large for the browser: the page says so where the source
    // would be, and shows nothing that was not read.
    unreadable: () => {
      const source = document.getElementById('source');
      source.replaceChildren(Object.assign(document.createElement('p'), {
        className: 'too-large',
        textContent: 'This page is too large for this browser: a part of its data is longer than the longest text the ' +
          'browser holds. The command\'s report and its --json hold the same classes.',
      }));
      document.getElementById('panel').hidden = true;
    },
    signal: undefined,
    address: () => location.hash.slice(1),
    remember: (hash) => {
      if (location.protocol === 'about:') return;
      const address = hash ? `#${hash}` : '';
      if (location.hash !== address) history.replaceState(null, '', address || location.pathname + location.search);
    },
    onAddress: (restore) => addEventListener('hashchange', restore),
    reveal: true,
    // The page holds all its data: what a first pin reads is read ahead.
    readAhead: true,
  };
  return host;
})();
