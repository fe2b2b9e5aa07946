// Clicks and keys: a click or Enter pins the class of a place, with Shift
// it explains the place against the pinned path; Escape, or a click on
// empty space, unpins.
const act = (place, shift) => {
  const p = pathOf(place);
  if (shift && pinned) why(pinned.path, p);
  else pin(classOf[p], p);
};
document.addEventListener('click', (e) => {
  const place = source.contains(e.target) && e.target.closest(placeSelector);
  if (place) act(place, e.shiftKey);
  else if (!e.target.closest('#panel, a, button, input')) unpin();
});
// A shift-click would otherwise extend the text selection to the path.
source.addEventListener('mousedown', (e) => {
  if (e.shiftKey && e.target.closest(placeSelector)) e.preventDefault();
});
document.addEventListener('keydown', (e) => {
  if (e.key === 'Escape') {
    unpin();
  } else if (e.key === 'Enter' && e.target.matches && e.target.matches('#source [data-path]')) {
    e.preventDefault();
    act(e.target, e.shiftKey);
  }
});

source.style.setProperty('--gutter', `${Math.max(2, source.dataset.lines.length)}ch`);
document.documentElement.dataset.ready = '';
