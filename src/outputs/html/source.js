// The source view: the places of every class (the elements with
// data-path, and the parts of a place on the lines after its first, with
// data-part-of), indexed once at load, hover, and the marks that show a
// line or a place.
const source = document.getElementById('source');
const { paths, classes } = model;

const classOf = new Int32Array(paths.length);
classes.forEach((members, k) => {
  for (const m of members) classOf[m] = k;
});
const pathByText = new Map();
paths.forEach((text, i) => pathByText.set(text, i));

const placeSelector = '[data-path], [data-part-of]';
const pathOf = (place) => pathByText.get(place.getAttribute('data-path') ?? place.getAttribute('data-part-of'));
const placesOf = classes.map(() => []); // by class, in document order, parts included
const firstPlace = new Array(paths.length).fill(null);
for (const place of source.querySelectorAll(placeSelector)) {
  const p = pathOf(place);
  if (p === undefined) continue;
  placesOf[classOf[p]].push(place);
  if (!place.hasAttribute('data-path')) continue;
  place.tabIndex = 0;
  if (firstPlace[p] === null) firstPlace[p] = place;
}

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
// An element `make(text)` whose text is `short` until its button asks for `long`.
const expandable = (make, short, long, label) => {
  const node = make(short);
  if (short === long) return [node];
  const all = el('button', { type: 'button', className: 'more' }, label);
  all.addEventListener('click', () => (node.textContent = long, all.remove()));
  return [node, all];
};

// The source is in blocks of `chunkLines` lines: a gutter and a <pre> of code each.
const chunkLines = Number(source.dataset.chunk);
const lineMark = el('div', { className: 'line-mark' });
// Marks line n with a band behind it, and scrolls to it.
const showLine = (n) => {
  const chunk = source.children[Math.floor((n - 1) / chunkLines)];
  if (!chunk) return;
  const code = chunk.querySelector('.code');
  const height = parseFloat(getComputedStyle(code).lineHeight);
  lineMark.style.top = `${code.offsetTop + ((n - 1) % chunkLines) * height}px`;
  lineMark.dataset.line = n;
  chunk.append(lineMark);
  lineMark.scrollIntoView({ block: 'center' });
};
const showPlace = (place) => {
  place.scrollIntoView({ block: 'center' });
  place.focus({ preventScroll: true });
};

let hovered = -1;
const hover = (k) => {
  if (k === hovered) return;
  if (hovered >= 0) for (const p of placesOf[hovered]) p.classList.remove('hover');
  hovered = k;
  if (k >= 0) for (const p of placesOf[k]) p.classList.add('hover');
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
