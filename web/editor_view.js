// The playground's view of the source: the editor's own text, its places
// marked by decorations over the lines on screen only, as the editor draws
// only those. The data is of the text that was analysed (`host.editor.doc`),
// its places offsets into that text (the module's view: no source shown),
// which may be a few keystrokes behind the editor's: `host.editor.mapping()`
// carries its positions forward until the next answer comes. Each mark has
// the attributes of a place of the page (data-place, data-path or
// data-part-of, the class of its mark, its title and state), so that the
// page's style and the panel's handlers read it as they read the page's.
import { Decoration } from '@codemirror/view';

export function editorView({ host, model, marks, later }) {
  const {
    lineStart, placeState, paths, placeTitle, placeClass, lineCount, lowerBound, lineOfPlace, followPointer,
    warningsAt, classOf,
  } = marks;
  const editor = host.editor;
  const source = editor.view.contentDOM;
  const analysed = editor.doc;

  // Where offset `at` of line n of the data is in the analysed text: the
  // same offset into the line, kept within it.
  const docOffset = (n, at) => {
    if (n > analysed.lines) return analysed.length;
    const line = analysed.line(n);
    return line.from + Math.min(at - lineStart[n - 1], line.length);
  };
  // The places of line n, from place i on, as ranges of the editor's text.
  const placeRange = (i, n) => {
    const mapping = editor.mapping();
    return [mapping.mapPos(docOffset(n, model.placeStart[i]), 1), mapping.mapPos(docOffset(n, model.placeEnd[i]), -1)];
  };

  // The line a link led to (-1: none), marked by a band.
  let markedLine = -1;
  const placeMark = (i) => {
    const { hovered, selected, step } = placeState(i);
    const attributes = {
      'data-place': String(i),
      [model.isPart(i) ? 'data-part-of' : 'data-path']: paths[model.placePath(i)],
      title: placeTitle(i),
    };
    const names = [placeClass(i), hovered ? 'hover' : ''].filter(Boolean).join(' ');
    if (names) attributes.class = names;
    if (selected) attributes['data-selected'] = '';
    if (step) attributes['data-step'] = step;
    return Decoration.mark({ attributes });
  };
  const lineBand = Decoration.line({ class: 'marked-line' });
  // The places marked on screen, as [start, end, place] in the editor's text.
  let shownPlaces = [];
  // The decorations of the lines on screen in `view`.
  const decorate = (view) => {
    const back = editor.mapping().invertedDesc, ranges = [];
    shownPlaces = [];
    for (const { from, to } of view.visibleRanges) {
      const first = analysed.lineAt(Math.min(analysed.length, back.mapPos(from, -1))).number;
      const last = Math.min(lineCount, analysed.lineAt(Math.min(analysed.length, back.mapPos(to, 1))).number);
      if (first > last) continue;
      for (let n = first, i = lowerBound(model.placeStart, lineStart[first - 1]); n <= last; ++n) {
        for (; i < model.placeCount && model.placeStart[i] < lineStart[n]; ++i) {
          const [start, end] = placeRange(i, n);
          if (start >= end) continue;
          ranges.push(placeMark(i).range(start, end));
          shownPlaces.push([start, end, i]);
        }
      }
    }
    if (markedLine >= 1 && markedLine <= analysed.lines) {
      const at = editor.mapping().mapPos(analysed.line(markedLine).from, -1);
      ranges.push(lineBand.range(view.state.doc.lineAt(at).from));
    }
    return Decoration.set(ranges, true);
  };
  const markDrawn = () => editor.redraw();

  // The place marked at `pos` of the editor's text (the last of two that
  // meet there), or -1.
  const placeAt = (pos) => {
    const found = shownPlaces.findLast(([start, end]) => start <= pos && pos <= end);
    return found ? found[2] : -1;
  };

  // Moves the cursor to place i, and the view to it; the focus stays where
  // it is, so that the page's keys (n, p) go on being the page's.
  const showPlace = (i) => {
    const n = lineOfPlace(i);
    editor.show(placeRange(i, n)[0], false);
  };
  const showLine = (n) => {
    if (n < 1 || n > lineCount) return;
    markedLine = n;
    editor.show(editor.mapping().mapPos(analysed.line(Math.min(n, analysed.lines)).from, -1));
  };
  const clearLine = () => {
    markedLine = -1;
    markDrawn();
  };
  followPointer(source);

  // The warnings of line n of the editor's text, for its mark in the margin.
  const warningsOnLine = (pos) => {
    const at = editor.mapping().invertedDesc.mapPos(pos, -1);
    return warningsAt.get(analysed.lineAt(Math.min(at, analysed.length)).number);
  };

  // Pins the class of the place at `pos` (with `shift`, explains it against
  // the pinned path), as a click on it does.
  const pinAt = (pos, shift) => {
    const i = placeAt(pos);
    if (i < 0) return false;
    const p = model.placePath(i);
    later.panel.cursor = i;
    if (shift && later.panel.pinned) later.panel.why(later.panel.pinned.path, p);
    else later.panel.pin(classOf[p], p);
    return true;
  };

  // What the playground asks of this drawing; the file name as the page
  // shows it, its controls written out.
  const drawing = { decorate, warningsOnLine, pinAt, file: model.file };
  return { source, markDrawn, showLine, clearLine, showPlace, drawing };
}
