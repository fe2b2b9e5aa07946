// The panel: the pinned class (its members, representative and steps), the
// chain asked for, the warnings, and the list of all classes with its filter.
const classBox = document.getElementById('class');
const hint = classBox.firstElementChild;
const whyBox = document.getElementById('why');
const chainBox = document.getElementById('chain');
let pinned = null; // { klass, path }

// A class named by up to `most` members, with its size when it has more.
const classLink = (k, most = 6) => {
  const members = classes[k];
  const shown = members.slice(0, most).map((m) => pathShown(m) + ' ').join(' , ');
  const text = members.length > most ? `{ ${shown} , \u2026 }` : `{ ${shown}}`;
  return el('span', {}, link(text, () => pin(k, members[0], true), 'class-text'),
            el('span', { className: 'size' }, `${members.length} path${members.length === 1 ? '' : 's'}`));
};

const unpin = () => {
  if (!pinned) return;
  for (const p of placesOf[pinned.klass]) p.removeAttribute('data-selected');
  pinned = null;
  classBox.replaceChildren(hint);
  whyBox.hidden = true;
  chainBox.replaceChildren();
  lineMark.remove();
};

function pin(k, path, reveal = false) {
  unpin();
  pinned = { klass: k, path };
  for (const p of placesOf[k]) p.setAttribute('data-selected', '');
  classBox.replaceChildren(...classPanel(k));
  if (reveal && placesOf[k].length > 0) showPlace(firstPlace[path] || placesOf[k][0]);
}

// Lists `items` (made by `make`) a chunk at a time, with a button for the rest.
const chunked = (list, items, make, chunk = 200) => {
  let shown = 0;
  const more = el('button', { type: 'button', className: 'more' });
  const fill = () => {
    const end = Math.min(items.length, shown + chunk);
    for (; shown < end; ++shown) list.append(make(items[shown]));
    more.textContent = `Show ${Math.min(chunk, items.length - shown)} more of ${items.length - shown}`;
    more.hidden = shown >= items.length;
  };
  more.addEventListener('click', fill);
  fill();
  return [list, more];
};

// The relations that lead into each class, for the panel.
const incoming = classes.map(() => []);
for (let r = 0; r < model.relationCount; ++r) {
  const target = model.relationTarget(r);
  if (target >= 0) incoming[classOf[target]].push(r);
}
// Where the relations of each element start.
const relStart = new Int32Array(paths.length + 1);
for (let r = 0; r < model.relationCount; ++r) relStart[model.relationOwner(r) + 1]++;
for (let e = 0; e < paths.length; ++e) relStart[e + 1] += relStart[e];

// The steps [label, class] from class k, once per label and class led to, as --dot draws them.
const stepsFrom = (k) => {
  const seen = new Set(), steps = [];
  for (const m of classes[k]) {
    for (let r = relStart[m]; r < relStart[m + 1]; ++r) {
      const target = model.relationTarget(r);
      if (target < 0) continue;
      const label = model.relationLabel(r), key = `${label} ${classOf[target]}`;
      if (!seen.has(key)) seen.add(key), steps.push([label, classOf[target]]);
    }
  }
  return steps;
};
const stepsInto = (k) => {
  const seen = new Set(), steps = [];
  for (const r of incoming[k]) {
    const label = model.relationLabel(r), from = classOf[model.relationOwner(r)], key = `${label} ${from}`;
    if (!seen.has(key)) seen.add(key), steps.push([label, from]);
  }
  return steps;
};

function classPanel(k) {
  const members = classes[k];
  // A member leads to its first place; shift-click, or a click on a member
  // that no assignment side names, says why it aliases the pinned path.
  const member = (m) => {
    const a = link(pathShown(m), (e) => (e.shiftKey || !firstPlace[m] ? why(pinned.path, m) : showPlace(firstPlace[m])),
                   'path');
    a.title = firstPlace[m] ? 'Go to its first place; shift-click: why it aliases' : 'Why it aliases';
    return el('li', {}, ...expandable(() => a, a.textContent, paths[m], 'Show all of it'));
  };
  const from = stepsFrom(k), into = stepsInto(k);
  const none = () => el('p', { className: 'hint' }, 'None.');
  const stepItem = ([label, other], outward) =>
    el('li', { className: outward ? 'step-from' : 'step-into', 'data-class': other },
       ...(outward ? [el('span', { className: 'label' }, labels[label]), ' \u2192 ', classLink(other)]
                   : [classLink(other), ' \u2192 ', el('span', { className: 'label' }, labels[label])]));
  return [
    ...expandable((text) => el('p', { className: 'class-text', id: 'class-text' }, text),
                  classText(k, false, pathShown), classText(k, true), 'Show the class whole'),
    el('p', {}, 'Representative: ', ...expandable((text) => el('span', { className: 'path', id: 'representative' }, text),
                                                  pathShown(model.representatives[k]), paths[model.representatives[k]],
                                                  'Show all of it')),
    el('h2', {}, `Members (${members.length})`),
    ...chunked(el('ul', { id: 'members' }), members, member),
    el('h2', {}, 'Steps from here'),
    from.length ? el('ul', { id: 'steps-from' }, ...from.map((s) => stepItem(s, true))) : none(),
    el('h2', {}, 'Steps that lead here'),
    into.length ? el('ul', { id: 'steps-into' }, ...into.map((s) => stepItem(s, false))) : none(),
    el('p', { className: 'hint' }, `Shift-click another path to see why it aliases ${quoted(pinned.path)}.`),
  ];
}

function why(a, b, whole = false) {
  chainBox.replaceChildren(...whyLines(a, b, whole, (all) => why(a, b, all)));
  whyBox.hidden = false;
}

// The warnings, each a link to its line.
const warningList = document.getElementById('warning-list');
if (model.warnings.length === 0) warningList.replaceWith(el('p', { className: 'hint' }, 'None.'));
for (const { line, column, message } of model.warnings) {
  warningList.append(el('li', {}, link(`${line}:${column}`, () => showLine(line)), `: ${message}`));
}

// All classes, largest first, and the filter.
const classList = document.getElementById('class-list');
const filter = document.getElementById('filter');
const bySize = classes.map((_, k) => k).sort((p, q) => classes[q].length - classes[p].length || p - q);
const showAll = () => {
  classList.replaceChildren();
  const [, more] = chunked(classList, bySize, (k) => el('li', {}, classLink(k)), 100);
  classList.after(more);
  return more;
};
let moreButton = showAll();
// The paths whose text holds the query, the exact one first; at most 100.
const findPaths = (query) => {
  const found = [];
  const exact = pathByText.get(query);
  if (exact !== undefined) found.push(exact);
  for (let p = 0; p < paths.length && found.length < 100; ++p)
    if (p !== exact && paths[p].includes(query)) found.push(p);
  return found;
};
filter.addEventListener('input', () => {
  moreButton.remove();
  const query = filter.value.trim();
  if (!query) {
    moreButton = showAll();
    return;
  }
  const found = findPaths(query);
  classList.replaceChildren(...found.map((p) => el('li', {},
    link(pathShown(p), () => pin(classOf[p], p, true), 'path'), ' in ', classLink(classOf[p], 3))));
  if (!found.length) classList.append(el('li', { className: 'hint' }, 'No path holds that text.'));
});
