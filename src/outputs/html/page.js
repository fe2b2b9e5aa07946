// The script of the --html page. It reads the analysis from the JSON block
// the page embeds, indexes once at load the places of every class (the
// elements with data-path), the relations between classes and the forest
// of joins, and then answers hover, click, shift-click and keys at a cost
// that follows the class or the chain at hand, not the file. Every text it
// puts on the page goes in as textContent.
'use strict';
(() => {
  const data = JSON.parse(document.getElementById('aliasclasses-data').textContent);
  const paths = data.paths;
  const classes = data.classes;
  const labels = data.labels;
  const rel = data.relations; // triples: element, label number, target (-1: none)
  // [a, b, x, y, line, column] for an assignment's join, [a, b, x, y, from, c, n] for a carried one.
  const joins = data.joins;
  const source = document.getElementById('source');
  const panel = document.getElementById('panel');

  // ---- Indexes, built once ----

  const classOf = new Int32Array(paths.length);
  classes.forEach((members, k) => {
    for (const m of members) classOf[m] = k;
  });
  const pathByText = new Map();
  paths.forEach((text, i) => pathByText.set(text, i));

  const placesOf = classes.map(() => []); // by class, in document order
  const firstPlace = new Array(paths.length).fill(null);
  for (const el of source.querySelectorAll('[data-path]')) {
    const p = pathByText.get(el.getAttribute('data-path'));
    if (p === undefined) continue;
    el.tabIndex = 0;
    placesOf[classOf[p]].push(el);
    if (firstPlace[p] === null) firstPlace[p] = el;
  }
  const pathOf = (el) => pathByText.get(el.getAttribute('data-path'));

  // Relations: those of each element are consecutive (owner of relation r
  // is rel[3r]); the relations that lead into each class, for the panel.
  const relationCount = rel.length / 3;
  const relStart = new Int32Array(paths.length + 1);
  for (let r = 0; r < relationCount; ++r) relStart[rel[3 * r] + 1]++;
  for (let e = 0; e < paths.length; ++e) relStart[e + 1] += relStart[e];
  const incoming = classes.map(() => []);
  for (let r = 0; r < relationCount; ++r) {
    const target = rel[3 * r + 2];
    if (target >= 0) incoming[classOf[target]].push(r);
  }

  // The forest of joins, each tree rooted at its class's first member:
  // parent, the join to it, and depth, so that a chain is found by
  // climbing from both ends.
  const parent = new Int32Array(paths.length).fill(-1);
  const parentJoin = new Int32Array(paths.length).fill(-1);
  const depth = new Int32Array(paths.length);
  (() => {
    const degree = new Int32Array(paths.length + 1);
    for (const j of joins) degree[j[0] + 1]++, degree[j[1] + 1]++;
    for (let e = 0; e < paths.length; ++e) degree[e + 1] += degree[e];
    const next = degree.slice(0, paths.length);
    const neighbour = new Int32Array(2 * joins.length), via = new Int32Array(2 * joins.length);
    joins.forEach((j, id) => {
      neighbour[next[j[0]]] = j[1], via[next[j[0]]++] = id;
      neighbour[next[j[1]]] = j[0], via[next[j[1]]++] = id;
    });
    const seen = new Uint8Array(paths.length), queue = new Int32Array(paths.length);
    for (const members of classes) {
      let head = 0, tail = 0;
      queue[tail++] = members[0];
      seen[members[0]] = 1;
      while (head < tail) {
        const p = queue[head++];
        for (let i = degree[p]; i < degree[p + 1]; ++i) {
          const q = neighbour[i];
          if (seen[q]) continue;
          seen[q] = 1, parent[q] = p, parentJoin[q] = via[i], depth[q] = depth[p] + 1;
          queue[tail++] = q;
        }
      }
    }
  })();

  // ---- Wording, as the command's --explain writes it ----

  const quoted = (p) => `'${paths[p]}'`;
  const classText = (k) => `{ ${classes[k].map((m) => paths[m] + ' ').join(' , ')}}`;
  const relationText = (r) => {
    const label = labels[rel[3 * r + 1]];
    return `(${label === '*' ? '"*"' : `'${label}'`}, ${quoted(rel[3 * r + 2])})`;
  };
  const byAssignment = (j) => joins[j].length === 6;
  const assignmentText = (j) => data.assignmentTexts[j] ?? `${paths[joins[j][0]]} = ${paths[joins[j][1]]}`;
  // The cause of join j; `first` is the path the reader comes from, whose relation is named first.
  const cause = (j, first) => {
    const J = joins[j];
    if (byAssignment(j)) return `assignment '${assignmentText(j)}' at line ${J[4]}`;
    const [c, n] = first === J[0] ? [J[5], J[6]] : [J[6], J[5]];
    const of = (r) => `${relationText(r)} of ${quoted(rel[3 * r])}`;
    return `carried from join ${J[4] + 1} along ${of(c)} and ${of(n)}`;
  };
  // The assignment join that a join comes from, following carried joins back.
  const rootJoin = (j) => {
    while (!byAssignment(j)) j = joins[j][4];
    return j;
  };

  // ---- Small DOM helpers ----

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

  // A class named by up to `most` members, with its size when it has more.
  const classLink = (k, most = 6) => {
    const members = classes[k];
    const shown = members.slice(0, most).map((m) => paths[m] + ' ').join(' , ');
    const text = members.length > most ? `{ ${shown} , \u2026 }` : `{ ${shown}}`;
    return el('span', {}, link(text, () => pin(k, members[0], true), 'class-text'),
              el('span', { className: 'size' }, `${members.length} path${members.length === 1 ? '' : 's'}`));
  };

  // ---- Hover ----

  let hovered = -1;
  const hover = (k) => {
    if (k === hovered) return;
    if (hovered >= 0) for (const p of placesOf[hovered]) p.classList.remove('hover');
    hovered = k;
    if (k >= 0) for (const p of placesOf[k]) p.classList.add('hover');
  };
  source.addEventListener('mouseover', (e) => {
    const place = e.target.closest('[data-path]');
    hover(place ? classOf[pathOf(place)] : -1);
  });
  source.addEventListener('mouseleave', () => hover(-1));
  source.addEventListener('focusin', (e) => {
    if (e.target.matches('[data-path]')) hover(classOf[pathOf(e.target)]);
  });
  source.addEventListener('focusout', () => hover(-1));

  // ---- Pinning and the class panel ----

  const classBox = document.getElementById('class');
  const hint = classBox.firstElementChild;
  const whyBox = document.getElementById('why');
  const chainBox = document.getElementById('chain');
  let pinned = null; // { klass, path }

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

  // The steps from class k, once per label and class led to, as --dot draws them.
  const stepsFrom = (k) => {
    const seen = new Set(), steps = [];
    for (const m of classes[k]) {
      for (let r = relStart[m]; r < relStart[m + 1]; ++r) {
        const target = rel[3 * r + 2];
        if (target < 0) continue;
        const key = `${rel[3 * r + 1]} ${classOf[target]}`;
        if (!seen.has(key)) seen.add(key), steps.push([rel[3 * r + 1], classOf[target]]);
      }
    }
    return steps;
  };
  const stepsInto = (k) => {
    const seen = new Set(), steps = [];
    for (const r of incoming[k]) {
      const key = `${rel[3 * r + 1]} ${classOf[rel[3 * r]]}`;
      if (!seen.has(key)) seen.add(key), steps.push([rel[3 * r + 1], classOf[rel[3 * r]]]);
    }
    return steps;
  };

  function classPanel(k) {
    const members = classes[k];
    // A member leads to its first place; shift-click, or a click on a member
    // that no assignment side names, says why it aliases the pinned path.
    const member = (m) => {
      const a = link(paths[m], (e) => (e.shiftKey || !firstPlace[m] ? why(pinned.path, m) : showPlace(firstPlace[m])),
                     'path');
      a.title = firstPlace[m] ? 'Go to its first place; shift-click: why it aliases' : 'Why it aliases';
      return el('li', {}, a);
    };
    const from = stepsFrom(k), into = stepsInto(k);
    const none = () => el('p', { className: 'hint' }, 'None.');
    const stepItem = ([label, other], outward) =>
      el('li', { className: outward ? 'step-from' : 'step-into', 'data-class': other },
         ...(outward ? [el('span', { className: 'label' }, labels[label]), ' \u2192 ', classLink(other)]
                     : [classLink(other), ' \u2192 ', el('span', { className: 'label' }, labels[label])]));
    return [
      el('p', { className: 'class-text', id: 'class-text' }, classText(k)),
      el('p', {}, 'Representative: ', el('span', { className: 'path', id: 'representative' },
                                         paths[data.representatives[k]])),
      el('h2', {}, `Members (${members.length})`),
      ...chunked(el('ul', { id: 'members' }), members, member),
      el('h2', {}, 'Steps from here'),
      from.length ? el('ul', { id: 'steps-from' }, ...from.map((s) => stepItem(s, true))) : none(),
      el('h2', {}, 'Steps that lead here'),
      into.length ? el('ul', { id: 'steps-into' }, ...into.map((s) => stepItem(s, false))) : none(),
      el('p', { className: 'hint' }, `Shift-click another path to see why it aliases ${quoted(pinned.path)}.`),
    ];
  }

  // ---- Why: the chain of joins between two paths ----

  const chain = (a, b) => {
    const up = [], down = [];
    let x = a, y = b;
    const climbX = () => (up.push([x, parent[x], parentJoin[x]]), (x = parent[x]));
    const climbY = () => (down.push([parent[y], y, parentJoin[y]]), (y = parent[y]));
    while (depth[x] > depth[y]) climbX();
    while (depth[y] > depth[x]) climbY();
    while (x !== y) climbX(), climbY();
    return up.concat(down.reverse());
  };
  // The join a carried join came from, or -1 for an assignment's own.
  const fromOf = (j) => (byAssignment(j) ? -1 : joins[j][4]);
  // The earlier joins the carried steps come from, back to their assignments, in join order.
  const sources = (steps) => {
    const inSteps = new Set(steps.map((s) => s[2])), walked = new Set(), out = [];
    for (const [, , id] of steps) {
      for (let j = fromOf(id); j >= 0 && !walked.has(j); j = fromOf(j)) {
        walked.add(j);
        if (!inSteps.has(j)) out.push(j);
      }
    }
    return out.sort((p, q) => p - q);
  };
  const joinLink = (id) => link(`join ${id + 1}`, () => showLine(joins[rootJoin(id)][4]), 'join');

  function why(a, b) {
    const lines = [];
    if (a === b) {
      lines.push(el('p', {}, `${quoted(a)} and ${quoted(b)} are the same path, in the class ${classText(classOf[a])}`));
    } else if (classOf[a] !== classOf[b]) {
      lines.push(el('p', {}, `${quoted(a)} and ${quoted(b)} are in different classes: ${classText(classOf[a])} and ${
        classText(classOf[b])}`));
    } else {
      const steps = chain(a, b);
      lines.push(el('p', {}, `${quoted(a)} and ${quoted(b)} are in one class: ${classText(classOf[a])}`),
                 el('p', {}, `Chain of joins from ${quoted(a)} to ${quoted(b)}:`),
                 el('ol', { id: 'chain-steps' }, ...steps.map(([from, to, id]) =>
                   el('li', {}, `${quoted(from)} - ${quoted(to)}: `, joinLink(id), `, ${cause(id, from)}`))));
      const earlier = sources(steps);
      if (earlier.length) {
        lines.push(el('p', {}, 'Earlier joins they were carried from:'),
                   el('ol', { id: 'chain-sources' }, ...earlier.map((id) => {
                     const J = joins[id];
                     return el('li', {}, joinLink(id), `: ${quoted(J[0])} - ${quoted(J[1])}, ${cause(id, J[0])}, ` +
                               `which joined the classes of ${quoted(J[2])} and ${quoted(J[3])}`);
                   })));
      }
    }
    chainBox.replaceChildren(...lines);
    whyBox.hidden = false;
  }

  // ---- Clicks and keys ----

  const act = (place, shift) => {
    const p = pathOf(place);
    if (shift && pinned) why(pinned.path, p);
    else pin(classOf[p], p);
  };
  document.addEventListener('click', (e) => {
    const place = e.target.closest('#source [data-path]');
    if (place) act(place, e.shiftKey);
    else if (!e.target.closest('#panel, a, button, input')) unpin();
  });
  // A shift-click would otherwise extend the text selection to the path.
  source.addEventListener('mousedown', (e) => {
    if (e.shiftKey && e.target.closest('[data-path]')) e.preventDefault();
  });
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') {
      unpin();
    } else if (e.key === 'Enter' && e.target.matches && e.target.matches('#source [data-path]')) {
      e.preventDefault();
      act(e.target, e.shiftKey);
    }
  });

  // ---- Warnings ----

  const warningList = document.getElementById('warning-list');
  if (data.warnings.length === 0) warningList.replaceWith(el('p', { className: 'hint' }, 'None.'));
  for (const [line, column, message] of data.warnings) {
    warningList.append(el('li', {}, link(`${line}:${column}`, () => showLine(line)), `: ${message}`));
  }

  // ---- All classes, largest first, and the filter ----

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
      link(paths[p], () => pin(classOf[p], p, true), 'path'), ' in ', classLink(classOf[p], 3))));
    if (!found.length) classList.append(el('li', { className: 'hint' }, 'No path holds that text.'));
  });

  source.style.setProperty('--gutter', `${Math.max(2, source.dataset.lines.length)}ch`);
  document.documentElement.dataset.ready = '';
})();
