// The panel: the pinned class (its members, representative and steps), the
// chain asked for, the warnings, and the list of all classes with its filter.
// The selection is kept in the host's address, as path=P or path=P&with=Q.
export function createPanel(host, model, marks, view, explained) {
  const {
    el, markOf, classes, pathShown, link, paths, state, firstPlace, placesOf, lowerBound, classOf, expandable, kLongPath,
    lineCount, lineStart, added, text, lineOfOffset, on, printMedia,
  } = marks;
  const { markDrawn, clearLine, showPlace, showLine } = view;
  const { isLong, quoted, classText, chain, cause, rootJoin, whyLines } = explained;
  const classBox = document.getElementById('class');
  const hint = classBox.firstElementChild;
  const whyBox = document.getElementById('why');
  const chainBox = document.getElementById('chain');
  let pinned = null; // { klass, path }

  // A square in the hue and underline of class k's mark, or nothing for a class without one.
  const swatch = (k) => el('span', { className: markOf[k] >= 0 ? `swatch c${markOf[k]}` : 'swatch', 'aria-hidden': 'true' });
  // A class named by up to `most` members, with its size when it has more.
  const classLink = (k, most = 6) => {
    const members = classes[k];
    const shown = members.slice(0, most).map((m) => pathShown(m) + ' ').join(' , ');
    const text = members.length > most ? `{ ${shown} , \u2026 }` : `{ ${shown}}`;
    return el('span', {}, swatch(k), link(text, () => pin(k, members[0], true), 'class-text'),
              el('span', { className: 'size' }, `${members.length} path${members.length === 1 ? '' : 's'}`));
  };

  // The address that names the selection; replaced, so that Back leaves the page.
  const remember = (a, b) =>
    host.remember(a < 0 ? '' : `path=${encodeURIComponent(paths[a])}${b < 0 ? '' : `&with=${encodeURIComponent(paths[b])}`}`);
  const markClassList = () => {
    for (const item of classList.querySelectorAll('[data-class]')) {
      const on = pinned !== null && Number(item.dataset.class) === pinned.klass;
      item.classList.toggle('pinned', on);
      if (on) item.setAttribute('aria-current', 'true');
      else item.removeAttribute('aria-current');
    }
  };

  const unpin = () => {
    if (!pinned) return;
    pinned = null;
    state.selected = -1;
    state.steps = new Map();
    markDrawn();
    classBox.replaceChildren(hint);
    whyBox.hidden = true;
    chainBox.replaceChildren();
    clearLine();
    remember(-1, -1);
    markClassList();
  };

  // The place that `n` and `p` go on from: the last one shown or pinned.
  let cursor = -1;
  function pin(k, path, reveal = false) {
    unpin();
    pinned = { klass: k, path };
    state.selected = k;
    markDrawn();
    classBox.replaceChildren(...classPanel(k));
    remember(path, -1);
    markClassList();
    if (firstPlace[path] >= 0) cursor = firstPlace[path];
    if (reveal && placesOf(k).length > 0) showPlace(firstPlace[path] >= 0 ? firstPlace[path] : placesOf(k)[0]);
  }
  // The next (step 1) or previous (step -1) place of the pinned class after the cursor.
  const nextPlace = (step) => {
    if (!pinned) return;
    const list = placesOf(pinned.klass).filter((i) => !model.isPart(i));
    if (!list.length) return;
    const at = lowerBound(list, cursor + (step > 0 ? 1 : 0));
    cursor = list[(at + (step > 0 ? 0 : -1) + list.length) % list.length];
    showPlace(cursor);
  };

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

  // The relations that lead into each class, and where those of each element
  // start, made when a class is first pinned.
  let relationIndex = null;
  const relationsBy = () => {
    if (relationIndex) return relationIndex;
    const { count, owner, target } = model.relationColumns();
    const incoming = classes.map(() => []), relStart = new Int32Array(paths.length + 1);
    for (let r = 0; r < count; ++r) {
      if (target[r] >= 0) incoming[classOf[target[r]]].push(r);
      relStart[owner[r] + 1]++;
    }
    for (let e = 0; e < paths.length; ++e) relStart[e + 1] += relStart[e];
    return (relationIndex = { incoming, relStart });
  };

  // The steps [label, class, member] from class k, once per label and class
  // led to, as --dot draws them, with the first member that takes the step.
  const stepsFrom = (k) => {
    const seen = new Set(), steps = [], { relStart } = relationsBy(), columns = model.relationColumns();
    for (const m of classes[k]) {
      for (let r = relStart[m]; r < relStart[m + 1]; ++r) {
        const target = columns.target[r];
        if (target < 0) continue;
        const label = columns.label[r], key = label * classes.length + classOf[target];
        if (!seen.has(key)) seen.add(key), steps.push([label, classOf[target], m]);
      }
    }
    return steps;
  };
  const stepsInto = (k) => {
    const seen = new Set(), steps = [];
    for (const r of relationsBy().incoming[k]) {
      const label = model.relationLabel(r), from = classOf[model.relationOwner(r)], key = label * classes.length + from;
      if (!seen.has(key)) seen.add(key), steps.push([label, from]);
    }
    return steps;
  };

  function classPanel(k) {
    const members = classes[k];
    // A member leads to its first place; shift-click, or a click on a member
    // that no assignment side names, says why it aliases the pinned path.
    const member = (m) => {
      const placed = firstPlace[m] >= 0;
      const a = link(pathShown(m), (e) => (e.shiftKey || !placed ? why(pinned.path, m) : showPlace((cursor = firstPlace[m]))),
                     'path');
      a.title = placed ? 'Go to its first place; shift-click: why it aliases' : 'Why it aliases';
      return el('li', {}, ...expandable(() => a, a.textContent, paths[m], 'Show all of it'));
    };
    const from = stepsFrom(k), into = stepsInto(k);
    const shortened = isLong(k) || members.some((m) => paths[m].length > kLongPath);
    const none = () => el('p', { className: 'hint' }, 'None.');
    const stepItem = ([label, other, m], outward) =>
      el('li', { className: outward ? 'step-from' : 'step-into', 'data-class': other },
         ...(outward ? [el('span', { className: 'label' }, model.labels[label]), ' \u2192 ', classLink(other),
                        el('span', { className: 'via' }, ` from ${quoted(m)}`)]
                     : [classLink(other), ' \u2192 ', el('span', { className: 'label' }, model.labels[label])]));
    return [
      ...expandable((text) => el('p', { className: 'class-text', id: 'class-text' }, text),
                    classText(k, false, pathShown), shortened ? () => classText(k, true) : classText(k, false, pathShown),
                    'Show the class whole'),
      el('p', { title: 'The member that stands for the class in the report' }, 'Representative: ', ...expandable((text) => el('span', { className: 'path', id: 'representative' }, text),
                                                    pathShown(model.representatives[k]), paths[model.representatives[k]],
                                                    'Show all of it')),
      el('h2', {}, `Members (${members.length})`),
      ...chunked(el('ul', { id: 'members' }), members, member, 100),
      el('h2', {}, 'Steps from here'),
      el('p', { className: 'hint' }, 'Where a field or a * of a member leads: the class of what it names.'),
      ...(from.length ? chunked(el('ul', { id: 'steps-from' }), from, (s) => stepItem(s, true), 50) : [none()]),
      el('h2', {}, 'Steps that lead here'),
      el('p', { className: 'hint' }, 'The classes whose field or * leads to this one.'),
      ...(into.length ? chunked(el('ul', { id: 'steps-into' }), into, (s) => stepItem(s, false), 50) : [none()]),
      el('p', { className: 'hint' }, `Shift-click another path to see why it aliases ${quoted(pinned.path)}; ` +
         'n and p go to the next and previous place of the class.'),
      copyButton('Copy the class as JSON', () => classJson(k)),
    ];
  }

  // Copies what `make` gives to the clipboard, and says so on the button.
  const copyButton = (label, make) => {
    const button = el('button', { type: 'button', className: 'copy' }, label);
    button.addEventListener('click', () => {
      const done = (said) => () => (button.textContent = said, setTimeout(() => (button.textContent = label), 1500));
      navigator.clipboard.writeText(make()).then(done('Copied'), done('Could not copy'));
    });
    return button;
  };
  const classJson = (k) => JSON.stringify({
    class: k + 1, representative: paths[model.representatives[k]], members: classes[k].map((m) => paths[m]),
  }, null, 2);
  const chainJson = (a, b) => JSON.stringify({
    from: paths[a], to: paths[b], sameClass: classOf[a] === classOf[b],
    steps: classOf[a] === classOf[b] ? chain(a, b).map(([from, to, id]) => ({
      from: paths[from], to: paths[to], join: id + 1, cause: cause(id, from),
    })) : [],
  }, null, 2);

  // The places of the assignments that the steps of a chain go back to, each
  // numbered in the source by the steps it stands for.
  const numberSteps = (steps) => {
    const numbers = new Map();
    steps.forEach(([, , id], s) => {
      const J = model.join(rootJoin(id));
      if (J.line < 1 || J.line > lineCount) return;
      for (let i = lowerBound(model.placeStart, lineStart[J.line - 1]); i < model.placeCount &&
           model.placeStart[i] < lineStart[J.line]; ++i) {
        if (model.isPart(i) || (model.placePath(i) !== J.a && model.placePath(i) !== J.b)) continue;
        numbers.set(i, [...(numbers.get(i) || []), s + 1]);
      }
    });
    return new Map([...numbers].map(([i, list]) => [i, [...new Set(list)].join(',')]));
  };

  function why(a, b, whole = false, reveal = true) {
    chainBox.replaceChildren(...whyLines(a, b, whole, (all) => why(a, b, all)),
                             copyButton('Copy the chain as JSON', () => chainJson(a, b)));
    whyBox.hidden = false;
    state.steps = classOf[a] === classOf[b] ? numberSteps(chain(a, b)) : new Map();
    markDrawn();
    remember(a, b);
    if (reveal) whyBox.scrollIntoView({ block: 'nearest' });
  }

  // The warnings, each a link to its line, 200 at a time; its kind, as the
  // JSON document names it, is its title.
  const warningList = document.getElementById('warning-list');
  warningList.replaceChildren();
  if (model.warnings.length === 0) warningList.after(added(el('p', { className: 'hint' }, 'None.')));
  const [, moreWarnings] = chunked(warningList, model.warnings, ({ line, column, message, kind }) =>
    el('li', { 'data-kind': kind, title: kind }, link(`${line}:${column}`, () => showLine(line)), `: ${message}`));
  warningList.after(added(moreWarnings));
  // What the list leaves out, after it.
  if (model.warningsLeftOut !== null)
    moreWarnings.after(added(el('p', { className: 'hint left-out' }, model.warningsLeftOut)));

  // All classes, largest first, and the filter.
  const classList = document.getElementById('class-list');
  // When this drawing ends, the panel is left as the page's markup has it,
  // for the next drawing to fill (the selection stays with the host).
  host.signal?.addEventListener('abort', () => {
    classBox.replaceChildren(hint);
    whyBox.hidden = true;
    chainBox.replaceChildren();
    classList.replaceChildren();
  });
  const filter = document.getElementById('filter');
  const bySize = classes.map((_, k) => k).sort((p, q) => classes[q].length - classes[p].length || p - q);
  const showAll = () => {
    classList.replaceChildren();
    const [, more] = chunked(classList, bySize, (k) => el('li', { 'data-class': k }, classLink(k)), 100);
    more.addEventListener('click', markClassList);
    classList.after(added(more));
    markClassList();
    return more;
  };
  let moreButton = showAll();
  // The paths whose text holds the query, the exact one first, at most
  // kFound of them, and how many hold it in all.
  const kFound = 100;
  const pathNamed = (text) => paths.indexOf(text);
  const findPaths = (query) => {
    const found = [], exact = pathNamed(query);
    if (exact >= 0) found.push(exact);
    let count = found.length;
    for (let p = 0; p < paths.length; ++p) {
      if (p === exact || !paths[p].includes(query)) continue;
      if (found.length < kFound) found.push(p);
      ++count;
    }
    return { found, count };
  };
  // The lines whose text holds the query, for the find box stands in for the
  // browser's, which sees only the lines drawn: the first kLinesFound, and
  // how many hold it, counted up to kLinesCounted.
  const kLinesFound = 20, kLinesCounted = 1000;
  const findLines = (query) => {
    const found = [];
    let count = 0;
    for (let at = text.indexOf(query); at >= 0 && count < kLinesCounted; ++count) {
      const line = lineOfOffset(at);
      if (found.length < kLinesFound) found.push(line);
      at = line < lineCount ? text.indexOf(query, lineStart[line]) : -1;
    }
    return { found, count };
  };
  const lineText = (n) => {
    const whole = text.slice(lineStart[n - 1], Math.min(lineStart[n] - 1, lineStart[n - 1] + 200)).trim();
    return whole.length > 80 ? `${whole.slice(0, 80)}\u2026` : whole;
  };
  const filterNote = el('p', { className: 'hint', id: 'filter-note', 'aria-live': 'polite' });
  const lineList = el('ul', { id: 'found-lines' }), lineNote = el('p', { className: 'hint', id: 'lines-note' });
  filter.after(added(filterNote));
  classList.after(added(lineNote), added(lineList));
  const showLines = (query) => {
    const { found, count } = query ? findLines(query) : { found: [], count: 0 };
    lineList.replaceChildren(...found.map((n) => el('li', {}, link(`line ${n}`, () => showLine(n)), `: ${lineText(n)}`)));
    lineNote.textContent = !query ? '' : !count ? 'No line holds that text.'
      : `${count >= kLinesCounted ? `More than ${kLinesCounted - 1}` : count} line${count === 1 ? '' : 's'} hold${count === 1 ? 's' : ''} ` +
        `that text${count > found.length ? `; the first ${found.length} are listed` : ''}:`;
  };
  let firstFound = -1;
  on(filter, 'input', () => {
    moreButton.remove();
    const query = filter.value.trim();
    firstFound = -1;
    filterNote.textContent = '';
    showLines(query);
    if (!query) {
      moreButton = showAll();
      return;
    }
    const { found, count } = findPaths(query);
    firstFound = found.length ? found[0] : -1;
    classList.replaceChildren(...found.map((p) => el('li', { 'data-class': classOf[p] },
      link(pathShown(p), () => pin(classOf[p], p, true), 'path'), ' in ', classLink(classOf[p], 3))));
    markClassList();
    if (!found.length) classList.append(el('li', { className: 'hint' }, 'No path holds that text.'));
    else if (count > found.length) filterNote.textContent = `${count} paths hold that text; the first ${found.length} are listed.`;
    else filterNote.textContent = 'Enter pins the first.';
  });
  on(filter, 'keydown', (e) => {
    if (e.key !== 'Enter' || firstFound < 0) return;
    e.preventDefault();
    pin(classOf[firstFound], firstFound, true);
  });

  // The legend is open until the reader folds it; the page remembers that
  // it was folded, where the browser lets it keep anything.
  const legend = document.getElementById('legend');
  const kLegendFolded = 'aliasclasses-legend-folded';
  const remembered = (write) => {
    try {
      return write();
    } catch {
      return null;
    }
  };
  if (legend && remembered(() => localStorage.getItem(kLegendFolded))) legend.open = false;
  if (legend) on(legend, 'toggle', () => remembered(() => (legend.open ? localStorage.removeItem(kLegendFolded)
                                                                      : localStorage.setItem(kLegendFolded, '1'))));

  // In print, the panel's list of classes stands after the source, every
  // class whole, as the report lists them; made when printing starts.
  let printed = null;
  const printClasses = (on) => {
    if (on === (printed !== null)) return;
    if (!on) return void (printed.remove(), (printed = null));
    printed = el('section', { id: 'printed-classes' }, el('h2', {}, `Classes (${classes.length})`),
                 el('ol', {}, ...bySize.map((k) => el('li', {}, swatch(k), el('span', { className: 'class-text' }, classText(k, true))))));
    document.querySelector('main').append(added(printed));
  };
  on(window, 'beforeprint', () => printClasses(true));
  on(window, 'afterprint', () => printClasses(false));
  on(printMedia, 'change', (e) => printClasses(e.matches));

  // The page's data, to copy, and on a narrow screen the drawer's button.
  document.querySelector('header').prepend(added(copyButton("Copy the page's data as JSON", model.json)));
  const panel = document.getElementById('panel');
  const fold = el('button', { type: 'button', className: 'more drawer-toggle' });
  const showFold = () => {
    const folded = panel.classList.contains('folded');
    fold.textContent = folded ? 'Open the panel' : 'Fold the panel';
    fold.setAttribute('aria-expanded', String(!folded));
  };
  fold.addEventListener('click', () => (panel.classList.toggle('folded'), showFold()));
  showFold();
  panel.prepend(added(fold));
  // A host that asks for it has the relations read and indexed by class,
  // and then the joins read, while the page is idle after drawing, each in a
  // task of its own, so that the first pin and the first chain do not wait
  // for them.
  if (host.readAhead) {
    const idle = (work) => (window.requestIdleCallback ? requestIdleCallback(work, { timeout: 2000 }) : setTimeout(work, 100));
    idle(() => (model.relationColumns(), idle(() => (relationsBy(), idle(() => model.joinCount)))));
  }
  return {
    get pinned() {
      return pinned;
    },
    get cursor() {
      return cursor;
    },
    set cursor(i) {
      cursor = i;
    },
    pin, unpin, why, nextPlace, pathNamed, filter,
  };
}
