// What the drawing asks of a view of the source, which the page (source.js)
// and the playground's editor (web/editor_view.js) each implement:
//
//   source          the element the places are drawn in, for the clicks and
//                   keys on them
//   markDrawn()     draws again the state of every place on screen
//   showLine(n)     brings line n into view and marks it
//   clearLine()     takes that mark away
//   showPlace(i)    brings place i into view
//   focusPlace(i, center)
//                   optional: gives place i the focus, for Tab; a view that
//                   leaves the focus to its host has none
//
// A view is made from what the drawing has read, once per drawing.
const kViewMembers = ['markDrawn', 'showLine', 'clearLine', 'showPlace'];

// `view` as the drawing uses it, once it is known to have every member.
export function checkedView(view, name) {
  const missing = kViewMembers.filter((member) => typeof view[member] !== 'function');
  if (!(view.source instanceof Element)) missing.unshift('source');
  if (view.focusPlace !== undefined && typeof view.focusPlace !== 'function') missing.push('focusPlace');
  if (missing.length) throw new Error(`the view ${name} lacks ${missing.join(', ')}`);
  return view;
}
