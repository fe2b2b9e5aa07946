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
//
// A line longer than kLongLine characters is drawn across as well as down
// in windows: it is cut into pieces of about kPiece characters, never
// inside a place, and only the pieces near the part of the line on screen
// are drawn, each set at its column over a blank as wide as the line. The
// browser's work for a change of marks on such a line then follows the
// screen too, and not the line's length.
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
  // marks of its warnings and its places; a long line (but in print) as a
  // blank, its pieces drawn once the block is in the page. `windows` lists
  // the block's long lines.
  const drawBlock = (b) => {
    const first = b * kBlockLines + 1, last = Math.min(lineCount, first + kBlockLines - 1);
    const gutter = el('pre', { className: 'gutter', 'aria-hidden': 'true' });
    const code = el('pre', { className: 'code' });
    const numbers = document.createDocumentFragment(), lines = document.createDocumentFragment();
    const windows = [];
    let wide = false, i = lowerBound(model.placeStart, lineStart[first - 1]);
    for (let n = first; n <= last; ++n) {
      numbers.append(printing ? String(n) : el('a', { href: `#L${n}`, tabindex: '-1' }, String(n)), '\n');
      const [start, end] = [lineStart[n - 1], lineStart[n] - 1];
      wide ||= end - start > kWideLine;
      if (warningsAt.has(n)) lines.append(el('span', { className: 'warn', 'data-line': n, title: warningsAt.get(n).join('\n') }));
      const pieces = !printing && end - start > kLongLine ? piecesOf(n) : null;
      if (pieces) {
        const blank = el('span', { className: 'blank' }), newline = document.createTextNode('\n');
        blank.style.width = `${pieces.column[pieces.column.length - 1]}ch`;
        windows.push({ n, top: (n - first) * lineHeight, pieces, drawn: new Map(), code, newline });
        lines.append(blank, newline);
        i = lowerBound(model.placeStart, end, i);
        continue;
      }
      lines.append(...lineNodes(i, start, end), '\n');
      i = lowerBound(model.placeStart, end, i);
    }
    gutter.append(numbers);
    code.append(lines);
    const block = el('div', { className: wide ? 'chunk wide' : 'chunk', 'data-first': first }, gutter, code);
    block.style.top = `${lineTop(first)}px`;
    windowsOf.set(block, windows);
    return block;
  };
  // The text and places of the text from `start` to `end` (not included),
  // whose first place is at or after place i.
  const lineNodes = (i, start, end) => {
    const nodes = [];
    let at = start;
    for (; i < model.placeCount && model.placeStart[i] < end; ++i) {
      nodes.push(text.slice(at, model.placeStart[i]), placeNode(i));
      at = model.placeEnd[i];
    }
    if (at < end) nodes.push(text.slice(at, end));
    return nodes;
  };

  // The pieces of long line n: where each starts in the text (`at`, the
  // line's end last) and at which column, a tab going on to the next stop
  // of 8 (the source's tab-size). A cut falls only where a piece's tabs
  // keep their stops, at a column of a multiple of 8, and never inside a
  // place. Made when the line is first drawn, and kept. Columns are only
  // counted for ASCII: a line with any other character (a wide one, or a
  // mark that combines with the one before) has none, and is drawn whole.
  const kLongLine = 2000, kPiece = 256, kTab = 8;
  const pieceCache = new Map();
  const piecesOf = (n) => {
    if (pieceCache.has(n)) return pieceCache.get(n);
    const start = lineStart[n - 1], end = lineStart[n] - 1;
    const at = [start], column = [0];
    let c = 0, i = lowerBound(model.placeEnd, start + 1);
    for (let x = start; x < end; ++x) {
      while (i < model.placeCount && model.placeEnd[i] <= x) ++i;
      const inside = i < model.placeCount && model.placeStart[i] < x;
      if (!inside && x - at[at.length - 1] >= kPiece && c % kTab === 0) at.push(x), column.push(c);
      const code = text.charCodeAt(x);
      if (code > 0x7f) {
        pieceCache.set(n, null);
        return null;
      }
      c += code === 9 ? kTab - (c % kTab) : 1;
    }
    at.push(end), column.push(c);
    const pieces = { at: Int32Array.from(at), column: Int32Array.from(column) };
    pieceCache.set(n, pieces);
    return pieces;
  };
  // Piece k of a long line, set at its column.
  const drawPiece = (w, k) => {
    const { at, column } = w.pieces;
    const piece = el('span', { className: 'piece', 'data-piece': k },
      ...lineNodes(lowerBound(model.placeStart, at[k]), at[k], at[k + 1]));
    piece.style.top = `${w.top}px`;
    piece.style.left = `${column[k]}ch`;
    return piece;
  };
  // The width of a column, and where the code's columns start on the screen.
  let columnWidth = 0;
  const columnsOnScreen = (code) => {
    if (!columnWidth) {
      const probe = el('span', { className: 'blank' });
      probe.style.width = '1000ch';
      code.append(probe);
      columnWidth = probe.getBoundingClientRect().width / 1000 || 1;
      probe.remove();
    }
    const left = code.getBoundingClientRect().left, seen = scroller.getBoundingClientRect();
    return [(Math.max(0, seen.left) - left) / columnWidth, (Math.min(innerWidth, seen.right) - left) / columnWidth];
  };
  // Long line `w`: its line number, its top in its block's code, its pieces
  // and those drawn, which stand in order before the newline that ends it.
  // Draws the pieces of long line `w` that are on screen or within a screen's
  // width of it, and the one that holds the focus, with piece `also` when
  // given; the others are dropped.
  const drawWindow = (w, also = -1) => {
    const [from, to] = columnsOnScreen(w.code);
    const margin = to - from;
    const { column } = w.pieces, count = column.length - 1;
    const a = Math.max(0, lowerBound(column, from - margin) - 1), b = Math.min(count - 1, lowerBound(column, to + margin));
    for (const [k, piece] of w.drawn) {
      if ((k >= a && k <= b) || k === also || piece.contains(document.activeElement)) continue;
      piece.remove();
      w.drawn.delete(k);
    }
    const wanted = [];
    for (let k = a; k <= b; ++k) wanted.push(k);
    if (also >= 0) wanted.push(also);
    for (const k of wanted) {
      if (w.drawn.has(k)) continue;
      const piece = drawPiece(w, k);
      w.drawn.set(k, piece);
      // In order in the line, so that Tab and a copy follow the text.
      const after = [...w.drawn.keys()].filter((j) => j > k).sort((x, y) => x - y)[0];
      w.code.insertBefore(piece, after === undefined ? w.newline : w.drawn.get(after));
    }
  };
  const windowsOf = new WeakMap(); // block -> its long lines
  const scroller = source.closest('main') || document.documentElement;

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
    for (const w of windowsOf.get(block)) drawWindow(w);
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
    for (const [b, block] of drawn) {
      block.style.top = `${lineTop(b * kBlockLines + 1)}px`;
      for (const w of windowsOf.get(block)) drawWindow(w);
    }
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
  on(scroller, 'scroll', schedule, { passive: true });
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
    const n = lineOfPlace(i);
    drawRange(blockOfLine(n), blockOfLine(n));
    const w = windowsOf.get(drawn.get(blockOfLine(n))).find((line) => line.n === n);
    if (w) drawWindow(w, lowerBound(w.pieces.at, model.placeStart[i] + 1) - 1);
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
