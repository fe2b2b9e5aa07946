// Clicks and keys: a click or Enter pins the class of a place, with Shift
// it explains the place against the pinned path; Escape, or a click on
// empty space, unpins. Tab goes from place to place through the whole
// source, drawing the block it comes to; n and p go to the next and
// previous place of the pinned class; Ctrl+F goes to the page's own find
// box, for the browser's finds only what is drawn.
export function listen(host, model, marks, view, panel) {
  const { pathOf, placeNumber, classOf, on, placeSelector } = marks;
  const { source, showLine } = view;
  const { why, pin, unpin, nextPlace, pathNamed, filter } = panel;
  const focusPlace = view.focusPlace;
  const act = (place, shift) => {
    const p = pathOf(place);
    panel.cursor = placeNumber(place);
    if (shift && panel.pinned) why(panel.pinned.path, p);
    else pin(classOf[p], p);
  };
  on(document, 'click', (e) => {
    const place = source.contains(e.target) && e.target.closest(placeSelector);
    if (place) act(place, e.shiftKey);
    else if (!e.target.closest('#panel, a, button, input, select, summary, details')) unpin();
  });
  // A shift-click would otherwise extend the text selection to the path.
  on(source, 'mousedown', (e) => {
    if (e.shiftKey && e.target.closest(placeSelector)) e.preventDefault();
  });
  // The place after (step 1) or before (step -1) place i that is no part, or -1.
  const tabStop = (i, step) => {
    for (let j = i + step; j >= 0 && j < model.placeCount; j += step) if (!model.isPart(j)) return j;
    return -1;
  };
  const typing = (e) => e.target.closest && e.target.closest('input, textarea, [contenteditable]');
  on(document, 'keydown', (e) => {
    const onPlace = e.target.matches && e.target.matches('#source [data-path]');
    if (e.key === 'Escape') {
      unpin();
    } else if (e.key === 'Enter' && onPlace) {
      e.preventDefault();
      act(e.target, e.shiftKey);
    } else if (e.key === 'Tab' && !e.shiftKey && e.target.matches?.('#legend summary') && focusPlace) {
      // From the header's last stop to the source's first place, drawn or not.
      const first = tabStop(-1, 1);
      if (first < 0) return;
      e.preventDefault();
      focusPlace(first, false);
    } else if (e.key === 'Tab' && onPlace && !e.altKey && !e.ctrlKey) {
      const next = tabStop(placeNumber(e.target), e.shiftKey ? -1 : 1);
      if (next < 0) return;
      e.preventDefault();
      focusPlace(next, false);
    } else if ((e.key === 'n' || e.key === 'p') && !typing(e) && !e.ctrlKey && !e.metaKey && !e.altKey) {
      // The key is the page's: where the focus goes to (the playground's
      // editor) it types nothing.
      e.preventDefault();
      nextPlace(e.key === 'n' ? 1 : -1);
    } else if (e.key === 'f' && (e.ctrlKey || e.metaKey) && !e.altKey) {
      e.preventDefault();
      filter.focus();
      filter.select();
    }
  });

  // The address (the host's: the page's is its own, after the #): path=P
  // pins the class of P at its first place, &with=Q then explains Q against
  // it; L12 marks line 12. `reveal` scrolls to what it names.
  const restore = (reveal) => {
    const hash = host.address();
    const line = /^L(\d+)$/.exec(hash);
    if (line) return showLine(Number(line[1]));
    const params = new URLSearchParams(hash);
    const a = pathNamed(params.get('path') ?? ''), b = pathNamed(params.get('with') ?? '');
    if (a < 0) return;
    if (!panel.pinned || panel.pinned.path !== a) pin(classOf[a], a, reveal);
    if (b >= 0) why(a, b, false, reveal);
  };
  host.onAddress?.(() => restore(true));
  restore(host.reveal);

  document.documentElement.dataset.ready = '';
}
