// The page's view of the source. The source is drawn from the data in
// blocks of kBlockLines lines, only the blocks on screen and one on either
// side, as code editors draw it, so that what the page holds follows the
// screen and not the input; printing draws every block (without the
// links of the line numbers: a printed page makes each link an annotation,
// at a cost that grows faster than their number). Each place is an
// element with data-path (a part of a place on a later line, data-part-of)
// and data-place, its number; hover and the pinned class mark the places
// drawn. Each line has an anchor, #L and its number, its number in the
// gutter a link to it.
//
// A browser stops an element's height near 2^24 px, some 800,000 lines. A
// source taller than kMostHeight is scrolled over a box of that height, as
// editors for large files do: the window's scroll through the box stands
// for a scroll through the source `factor` times as far, and the blocks
// drawn are moved up by the difference (`shift`), so that the top of the
// box shows the first line, its bottom the last, and every line between is
// reached. Within a screen the lines keep their own height.
export function sourceView({ host, model, marks }) {
  const {
    placeState, placeNumber, el, text, placeClass, paths, placeTitle, lineCount, lowerBound, lineStart, warningsAt, on,
    printMedia, lineOfPlace, followPointer, hover, classOf, pathOf,
  } = marks;
  const source = document.getElementById('source');
  const drawnPlaces = () => source.querySelectorAll('[data-place]');
  // A place that is a tab stop is a button, named by its path and its class,
  // and pressed while its class is pinned.
  const markPlace = (node) => {
    const { hovered, selected, step } = placeState(placeNumber(node));
    node.classList.toggle('hover', hovered);
    if (node.hasAttribute('data-selected') !== selected || (node.tabIndex === 0 && !node.hasAttribute('aria-pressed'))) {
      node.toggleAttribute('data-selected', selected);
      if (node.tabIndex === 0) node.setAttribute('aria-pressed', String(selected));
    }
    if (step) node.dataset.step = step;
    else delete node.dataset.step;
  };
  const markDrawn = () => drawnPlaces().forEach(markPlace);

  // A place as an element.
  const placeNode = (i) => {
    const node = el('span', { 'data-place': i }, text.slice(model.placeStart[i], model.placeEnd[i]));
    if (placeClass(i)) node.className = placeClass(i);
    node.setAttribute(model.isPart(i) ? 'data-part-of' : 'data-path', paths[model.placePath(i)]);
    node.title = placeTitle(i);
    if (!model.isPart(i)) {
      node.tabIndex = 0;
      node.setAttribute('role', 'button');
      node.setAttribute('aria-label', `${paths[model.placePath(i)]}, ${node.title}`);
    }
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
  const kMostHeight = 1 << 23;
  const fullHeight = lineCount * lineHeight, boxHeight = Math.min(fullHeight, kMostHeight);
  let shift = 0;
  // How much farther the source goes than the window's scroll through its box.
  const factor = () => {
    const view = Math.min(innerHeight, boxHeight / 2);
    return fullHeight > boxHeight ? (fullHeight - view) / (boxHeight - view) : 1;
  };
  // Where the box's content starts, in the window's coordinates.
  const boxTop = () => source.getBoundingClientRect().top + sourceTop;
  const lineTop = (n) => sourceTop + (n - 1) * lineHeight - shift;

  // Block b: a gutter of line numbers beside the code, each line with the
  // marks of its warnings and its places.
  const drawBlock = (b) => {
    const first = b * kBlockLines + 1, last = Math.min(lineCount, first + kBlockLines - 1);
    const gutter = el('pre', { className: 'gutter', 'aria-hidden': 'true' });
    const code = el('pre', { className: 'code' });
    const numbers = document.createDocumentFragment(), lines = document.createDocumentFragment();
    let wide = false, i = lowerBound(model.placeStart, lineStart[first - 1]);
    for (let n = first; n <= last; ++n) {
      numbers.append(printing ? String(n) : el('a', { href: `#L${n}`, tabindex: '-1' }, String(n)), '\n');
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
    block.style.top = `${lineTop(first)}px`;
    return block;
  };

  const drawn = new Map(); // block number -> its element
  const lineMark = el('div', { className: 'line-mark' });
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
  // The shift for the window's scroll: none until the box's top has gone
  // past the window's, the whole difference at the box's end.
  const shiftNow = () => {
    if (printing || fullHeight <= boxHeight) return 0;
    const scrolled = Math.min(Math.max(0, -boxTop()), boxHeight - Math.min(innerHeight, boxHeight / 2));
    return scrolled * (factor() - 1);
  };
  const drawVisible = () => {
    shift = shiftNow();
    const top = boxTop() - shift;
    const lineAtY = (y) => Math.min(lineCount, Math.max(1, Math.floor((y - top) / lineHeight) + 1));
    drawRange(blockOfLine(lineAtY(0)), blockOfLine(lineAtY(innerHeight)));
    for (const [b, block] of drawn) block.style.top = `${lineTop(b * kBlockLines + 1)}px`;
    if (lineMark.isConnected) lineMark.style.top = `${lineTop(Number(lineMark.dataset.line))}px`;
  };
  // The bottom of what the source shows: on a narrow screen the panel is a
  // drawer over the window's bottom.
  const panelBox = document.getElementById('panel');
  const viewBottom = () => (getComputedStyle(panelBox).position === 'fixed' ? panelBox.getBoundingClientRect().top : innerHeight);
  // Scrolls the window so that line n stands `at` px below the window's top
  // (by default in the middle of what the source shows), and draws what is
  // then on screen.
  const scrollToLine = (n, at = (viewBottom() - lineHeight) / 2) => {
    const x = (n - 1) * lineHeight - at, f = factor();
    scrollTo(scrollX, scrollY + boxTop() + (x > 0 ? x / f : x));
    drawVisible();
  };
  // Scrolls line n onto the screen only when it is not on it.
  const bringLine = (n) => {
    const top = boxTop() - shift + (n - 1) * lineHeight;
    const bottom = viewBottom();
    if (top < 0 || top + lineHeight > bottom) scrollToLine(n, Math.min(Math.max(0, top), bottom - lineHeight));
  };
  let pending = false;
  const schedule = () => {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => ((pending = false), printing || drawVisible()));
  };
  on(window, 'scroll', schedule, { passive: true });
  on(window, 'resize', schedule);
  // Printing draws every block anew, in order, one after the other in the
  // flow; after it the screen's are drawn again.
  const printAll = (on) => {
    if (on === printing) return;
    printing = on;
    source.classList.toggle('printing', on);
    for (const block of drawn.values()) block.remove();
    drawn.clear();
    if (!on) return drawVisible();
    const all = document.createDocumentFragment();
    for (let b = 0; b < blockCount; ++b) {
      drawn.set(b, drawBlock(b));
      all.append(drawn.get(b));
    }
    source.append(all);
  };
  on(window, 'beforeprint', () => printAll(true));
  on(window, 'afterprint', () => printAll(false));
  on(printMedia, 'change', (e) => printAll(e.matches));

  source.style.height = `${2 * sourceTop + boxHeight}px`;
  source.style.setProperty('--columns', model.columns);
  drawVisible();

  // The element of place i, its block drawn first.
  const placeElement = (i) => {
    drawRange(blockOfLine(lineOfPlace(i)), blockOfLine(lineOfPlace(i)));
    return source.querySelector(`[data-place="${i}"]`);
  };
  // Marks line n with a band behind it, and scrolls to it.
  const showLine = (n) => {
    if (n < 1 || n > lineCount) return;
    lineMark.dataset.line = n;
    source.append(lineMark);
    scrollToLine(n);
  };
  const clearLine = () => lineMark.remove();
  // Focuses place i, with the line in the middle of the screen (`center`)
  // or, if it is off the screen, at its nearer edge; and across to it.
  const focusPlace = (i, center) => {
    const n = lineOfPlace(i);
    if (center) scrollToLine(n);
    else bringLine(n);
    const node = placeElement(i);
    node.focus({ preventScroll: true });
    node.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    return node;
  };
  const showPlace = (i) => focusPlace(i, true);

  followPointer(source);
  on(source, 'focusin', (e) => {
    if (e.target.matches('[data-path]')) hover(classOf[pathOf(e.target)]);
  });
  on(source, 'focusout', () => hover(-1));
  source.style.setProperty('--gutter', `${Math.max(2, String(lineCount).length)}ch`);
  return { source, markDrawn, showLine, clearLine, showPlace, focusPlace };
}
