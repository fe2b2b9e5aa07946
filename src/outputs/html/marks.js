// The marks module: what both views of the source (the page's own, and
// the playground's editor) draw from: each path's class and the mark of
// the class, where the lines and the places of a class are, and what a
// place shows of the state (hover, the pinned class, the steps of a chain);
// with the small DOM helpers the panel uses too. A host gives `host`: the
// page's blocks, the address, and a signal that ends what one drawing of
// the data listens to, for a host that draws new data in the same page.
export function createMarks(host, model, view) {
  const { paths, classes, text } = model;
  const lineCount = model.lineCount;

  const classOf = new Int32Array(paths.length);
  classes.forEach((members, k) => {
    for (const m of members) classOf[m] = k;
  });
  // Where each line starts in the text; line n (from 1) runs to lineStart[n] - 1.
  const lineStart = new Int32Array(lineCount + 1);
  for (let n = 0, at = 0; n < lineCount; ++n) {
    lineStart[n] = at;
    at = text.indexOf('\n', at) + 1;
  }
  lineStart[lineCount] = text.length;
  // The first index in [lo, hi) of a sorted array whose value is at least v.
  const lowerBound = (array, v, lo = 0, hi = array.length) => {
    while (lo < hi) {
      const mid = (lo + hi) >>> 1;
      if (array[mid] < v) lo = mid + 1;
      else hi = mid;
    }
    return lo;
  };
  const lineOfOffset = (offset) => lowerBound(lineStart, offset + 1, 0, lineCount);
  const lineOfPlace = (i) => lineOfOffset(model.placeStart[i]);

  // The first place of each path (a part is never one), and the places of a
  // class, parts included, found when first asked for.
  const firstPlace = new Int32Array(paths.length).fill(-1);
  for (let i = model.placeCount - 1; i >= 0; --i) if (!model.isPart(i)) firstPlace[model.placePath(i)] = i;
  const classPlaces = new Map();
  const placesOf = (k) => {
    if (!classPlaces.has(k)) {
      if (classPlaces.size > 8) classPlaces.clear();
      const found = [];
      for (let i = 0; i < model.placeCount; ++i) if (classOf[model.placePath(i)] === k) found.push(i);
      classPlaces.set(k, found);
    }
    return classPlaces.get(k);
  };

  // 8 hues and 5 underline styles make 40 marks (page.css: mark m has hue
  // m % 8 and underline m / 8); the classes of more than one member take them
  // in order of size, largest first, so that the largest forty are told apart
  // by both. A class of one member takes none; each place's title names its
  // class by number, which tells apart the classes that share a mark.
  const kMarks = 40;
  const markOf = new Int16Array(classes.length).fill(-1);
  classes.map((_, k) => k).filter((k) => classes[k].length > 1)
    .sort((p, q) => classes[q].length - classes[p].length)
    .forEach((k, order) => (markOf[k] = order % kMarks));

  // Small DOM helpers.
  const el = (tag, props = {}, ...children) => {
    const node = document.createElement(tag);
    for (const [key, value] of Object.entries(props)) {
      if (key === 'onclick') node.addEventListener('click', value);
      else if (key === 'className') node.className = value;
      else node.setAttribute(key, value);
    }
    for (const child of children) node.append(typeof child === 'string' ? document.createTextNode(child) : child);
    return node;
  };
  const link = (text, action, className) =>
    el('a', { href: '#', className: className || '', onclick: (e) => (e.preventDefault(), action(e)) }, text);
  // A path of more than kLongPath characters is shown by its first kPathShown
  // and its length; `whole` gives the element that shows it all.
  const kLongPath = 120, kPathShown = 60;
  const pathShown = (p) => {
    const text = paths[p];
    if (text.length <= kLongPath) return text;
    return `${text.slice(0, kPathShown)}\u2026 (${text.length} characters)`;
  };
  // An element `make(text)` whose text is `short` until its button asks for
  // `long`: a text, or a function that makes one, for a text as long as a
  // class is made only when asked for (a function always has its button).
  const expandable = (make, short, long, label) => {
    const node = make(short);
    const whole = typeof long === 'function' ? long : () => long;
    if (short === long) return [node];
    const all = el('button', { type: 'button', className: 'more' }, label);
    all.addEventListener('click', () => (node.textContent = whole(), all.remove()));
    return [node, all];
  };

  // The warnings by line, for the marks in the margin.
  const warningsAt = new Map();
  model.warnings.forEach(({ line, column, message }) =>
    warningsAt.set(line, [...(warningsAt.get(line) || []), `${line}:${column}: warning: ${message}`]));
  // A line with warnings that the list leaves out says so, after those it lists.
  model.leftOutLines.forEach((line) => warningsAt.set(line, [...(warningsAt.get(line) || []), model.leftOutHere]));

  // What the drawn places show of the page's state: the class under the
  // pointer or the focus, the pinned one, and the steps of a chain.
  const state = { hovered: -1, selected: -1, steps: new Map() }; // steps: place -> its numbers
  const placeSelector = '[data-path], [data-part-of]';
  const placeNumber = (node) => Number(node.dataset.place);
  const pathOf = (node) => model.placePath(placeNumber(node));

  // The print media, held here: a list that nothing holds may be collected,
  // and its listeners with it.
  const printMedia = matchMedia('print');
  // Listens to `type` on `target` for as long as this drawing of the data lasts.
  const on = (target, type, listener, options = {}) =>
    target.addEventListener(type, listener, { ...options, signal: host.signal });
  // A node put in the page outside what the script redraws, taken out again
  // when this drawing ends.
  const added = (node) => {
    host.signal?.addEventListener('abort', () => node.remove());
    return node;
  };

  // What place i shows: the class of its mark (none for a class of one
  // path), its title, and what it shows of the state.
  const placeClass = (i) => {
    const k = classOf[model.placePath(i)];
    return markOf[k] >= 0 ? `c${markOf[k]}` : '';
  };
  const placeTitle = (i) => {
    const k = classOf[model.placePath(i)];
    return `class ${k + 1} of ${classes.length}, ${classes[k].length} path${classes[k].length === 1 ? '' : 's'}`;
  };
  const placeState = (i) => {
    const k = classOf[model.placePath(i)];
    return { hovered: k === state.hovered, selected: k === state.selected, step: state.steps.get(i) };
  };

  // Hover: the class of the place under the pointer in `view` is marked, by
  // the view's markDrawn().
  const hover = (k) => {
    if (k === state.hovered) return;
    state.hovered = k;
    view.markDrawn();
  };
  const followPointer = (view) => {
    on(view, 'mouseover', (e) => {
      const place = e.target.closest(placeSelector);
      hover(place ? classOf[pathOf(place)] : -1);
    });
    on(view, 'mouseleave', () => hover(-1));
  };
  return {
    paths, classes, text, lineCount, classOf, lineStart, lowerBound, lineOfOffset, lineOfPlace, firstPlace, placesOf,
    markOf, el, link, kLongPath, pathShown, expandable, warningsAt, state, placeSelector, placeNumber, pathOf,
    printMedia, on, added, placeClass, placeTitle, placeState, hover, followPointer,
  };
}
