// The source view. The source is drawn from the data in blocks of
// kBlockLines lines, only the blocks on screen and one on either side, as
// code editors draw it, so that what the page holds follows the screen and
// not the input; printing draws every block. Each place is an element with
// data-path (a part of a place on a later line, data-part-of) and
// data-place, its number; hover and the pinned class mark the places drawn.
const source = document.getElementById('source');
const { paths, classes, text } = model;
// Each line has an anchor, #L and its number, its number in the gutter a link to it.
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

// What the drawn places show of the page's state: the class under the
// pointer or the focus, the pinned one, and the steps of a chain.
const state = { hovered: -1, selected: -1, steps: new Map() }; // steps: place -> its numbers
const placeSelector = '[data-path], [data-part-of]';
const placeNumber = (node) => Number(node.dataset.place);
const pathOf = (node) => model.placePath(placeNumber(node));
const drawnPlaces = () => source.querySelectorAll('[data-place]');
const markPlace = (node) => {
  const k = classOf[pathOf(node)];
  node.classList.toggle('hover', k === state.hovered);
  node.toggleAttribute('data-selected', k === state.selected);
  const step = state.steps.get(placeNumber(node));
  if (step) node.dataset.step = step;
  else delete node.dataset.step;
};
const markDrawn = () => drawnPlaces().forEach(markPlace);

// A place as an element.
const placeNode = (i) => {
  const p = model.placePath(i), k = classOf[p];
  const node = el('span', { 'data-place': i }, text.slice(model.placeStart[i], model.placeEnd[i]));
  if (markOf[k] >= 0) node.className = `c${markOf[k]}`;
  node.setAttribute(model.isPart(i) ? 'data-part-of' : 'data-path', paths[p]);
  if (!model.isPart(i)) node.tabIndex = 0;
  node.title = `class ${k + 1} of ${classes.length}, ${classes[k].length} path${classes[k].length === 1 ? '' : 's'}`;
  markPlace(node);
  return node;
};

// A line of more than kWideLine characters makes its block "wide": each
// place is laid out as a box of its own there, for the browser's cost of
// one line of many marked runs grows with the square of their number, and
// in print the block wraps its lines, which cannot then stand beside line
// numbers.
const kBlockLines = 100, kWideLine = 100;
const lineHeight = parseFloat(getComputedStyle(source).lineHeight);
const sourceTop = parseFloat(getComputedStyle(source).paddingTop);
const blockCount = Math.ceil(lineCount / kBlockLines);

// Block b: a gutter of line numbers beside the code, each line with the
// marks of its warnings and its places.
const drawBlock = (b) => {
  const first = b * kBlockLines + 1, last = Math.min(lineCount, first + kBlockLines - 1);
  const gutter = el('pre', { className: 'gutter', 'aria-hidden': 'true' });
  const code = el('pre', { className: 'code' });
  const numbers = document.createDocumentFragment(), lines = document.createDocumentFragment();
  let wide = false, i = lowerBound(model.placeStart, lineStart[first - 1]);
  for (let n = first; n <= last; ++n) {
    numbers.append(el('a', { href: `#L${n}`, tabindex: '-1' }, String(n)), '\n');
    const [start, end] = [lineStart[n - 1], lineStart[n] - 1];
    wide ||= end - start > kWideLine;
    if (warningsAt.has(n)) lines.append(el('span', { className: 'warn', 'data-line': n, title: warningsAt.get(n).join('\n') }));
    let at = start;
    for (; i < model.placeCount && model.placeStart[i] <= end; ++i) {
      lines.append(text.slice(at, model.placeStart[i]), placeNode(i));
      at = model.placeEnd[i];
    }
    lines.append(text.slice(at, end + 1));
  }
  gutter.append(numbers);
  code.append(lines);
  const block = el('div', { className: wide ? 'chunk wide' : 'chunk', 'data-first': first }, gutter, code);
  block.style.top = `${sourceTop + (first - 1) * lineHeight}px`;
  return block;
};

const drawn = new Map(); // block number -> its element
let printing = false;
const draw = (b) => {
  if (drawn.has(b)) return;
  const block = drawBlock(b);
  drawn.set(b, block);
  // In order in the document, so that Tab and printing follow the lines.
  const after = [...drawn.keys()].filter((k) => k > b).sort((x, y) => x - y)[0];
  source.insertBefore(block, after === undefined ? null : drawn.get(after));
};
// The blocks from `from` to `to` and one on either side drawn, the others
// dropped, but the one that holds the focus.
const drawRange = (from, to) => {
  for (const [b, block] of drawn) {
    if (printing || (b >= from - 1 && b <= to + 1) || block.contains(document.activeElement)) continue;
    block.remove();
    drawn.delete(b);
  }
  for (let b = Math.max(0, from - 1); b <= Math.min(blockCount - 1, to + 1); ++b) draw(b);
};
const blockOfLine = (n) => Math.floor((n - 1) / kBlockLines);
const drawVisible = () => {
  const top = source.getBoundingClientRect().top + sourceTop;
  const lineAtY = (y) => Math.min(lineCount, Math.max(1, Math.floor((y - top) / lineHeight) + 1));
  drawRange(blockOfLine(lineAtY(0)), blockOfLine(lineAtY(innerHeight)));
};
let pending = false;
const schedule = () => {
  if (pending) return;
  pending = true;
  requestAnimationFrame(() => ((pending = false), printing || drawVisible()));
};
addEventListener('scroll', schedule, { passive: true });
addEventListener('resize', schedule);
// Printing draws every block, one after the other in the flow.
const printAll = (on) => {
  if (on === printing) return;
  printing = on;
  source.classList.toggle('printing', on);
  if (on) for (let b = 0; b < blockCount; ++b) draw(b);
  else drawVisible();
};
addEventListener('beforeprint', () => printAll(true));
addEventListener('afterprint', () => printAll(false));
matchMedia('print').addEventListener('change', (e) => printAll(e.matches));

source.style.height = `${2 * sourceTop + lineCount * lineHeight}px`;
source.style.setProperty('--columns', model.columns);
drawVisible();

// The element of place i, its block drawn first.
const placeElement = (i) => {
  drawRange(blockOfLine(lineOfPlace(i)), blockOfLine(lineOfPlace(i)));
  return source.querySelector(`[data-place="${i}"]`);
};
const lineMark = el('div', { className: 'line-mark' });
// Marks line n with a band behind it, and scrolls to it.
const showLine = (n) => {
  if (n < 1 || n > lineCount) return;
  lineMark.style.top = `${sourceTop + (n - 1) * lineHeight}px`;
  lineMark.dataset.line = n;
  source.append(lineMark);
  lineMark.scrollIntoView({ block: 'center' });
  drawVisible();
};
const showPlace = (i) => {
  const node = placeElement(i);
  node.scrollIntoView({ block: 'center' });
  node.focus({ preventScroll: true });
  drawVisible();
};

const hover = (k) => {
  if (k === state.hovered) return;
  state.hovered = k;
  markDrawn();
};
source.addEventListener('mouseover', (e) => {
  const place = e.target.closest(placeSelector);
  hover(place ? classOf[pathOf(place)] : -1);
});
source.addEventListener('mouseleave', () => hover(-1));
source.addEventListener('focusin', (e) => {
  if (e.target.matches('[data-path]')) hover(classOf[pathOf(e.target)]);
});
source.addEventListener('focusout', () => hover(-1));
