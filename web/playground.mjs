// The playground: an editor whose text the module analyses after every
// edit, and the page's own drawing of the answer: its marks in the editor
// (editor_view.js) and its panel, drawn anew for each answer. A program of
// up to kHere bytes is analysed on the page's thread right after the edit,
// so that its colours come in the frame that shows the keystroke; a larger
// one in a worker, so that typing never waits for it. One analysis runs at
// a time; the edits made while it runs are analysed together as soon as it
// answers, so that the colours are at most one analysis behind. The module
// answers what the colours need (Analyser.view: no source, which the
// editor has); the relations and the joins, which a pinned class and a
// chain need, are asked for apart: with the view while a class is pinned,
// after the colours are drawn otherwise.
import { ChangeSet, EditorState, StateEffect } from '@codemirror/state';
import {
  Decoration, drawSelection, EditorView, gutter, GutterMarker, highlightActiveLine, highlightSpecialChars, keymap,
  lineNumbers, ViewPlugin,
} from '@codemirror/view';
import { defaultKeymap, history as undoHistory, historyKeymap } from '@codemirror/commands';

import { render } from './editor_render.js';
import workerScript from './worker.gen.js';
import examples from './examples.gen.json';
import { linkFor, readLink } from './link.mjs';
import { Analyser } from '../src/wasm/analyser.mjs';
import { partsAnswer, viewAnswer } from './answer.mjs';

const $ = (id) => document.getElementById(id);
const status = $('status');
const say = (text, isError = false) => {
  status.textContent = text;
  status.classList.toggle('error', isError);
};
// What the status says while nothing else is to be said: how the editor
// changed the text of the file opened, if it did.
let notice = '';

// ---- The analyses ----

// A worker of the module's; ask() gives a promise of its answer.
const startWorker = () => {
  const worker = new Worker(URL.createObjectURL(new Blob([workerScript], { type: 'text/javascript' })));
  let asked = 0; // the number of the last request
  const answers = new Map(); // request number -> what to do with its answer
  worker.onmessage = ({ data }) => {
    if (data.module) return void (here ??= Analyser.of(data.module));
    const then = answers.get(data.id);
    answers.delete(data.id);
    then(data);
  };
  worker.onerror = (e) => say(`The analysis stopped: ${e.message}`, true);
  const ask = (what, source, file) => new Promise((then) => {
    answers.set(++asked, then);
    worker.postMessage({ id: asked, what, source, file });
  });
  return { ask };
};
// A worker's first message is the module, compiled; the page's own
// analyser makes its instance of it.
let here = null;
const kHere = 32 << 10;
// One worker makes the views, the colours of each edit; a second one, made
// when first needed, the relations and the joins, so that the colours
// never wait for those.
const worker = startWorker();
let partsWorker = null;
const ask = (what, source, file, then) => worker.ask(what, source, file).then(then);
const askParts = (text) => (partsWorker ??= startWorker()).ask('parts', text);

// ---- The editor and the drawing of the last answer ----

let file = 'input.c';
let selection = ''; // the pinned path and the one explained, as the address names them
let drawing = null, ending = null;
let mapping = ChangeSet.empty(0).desc; // from the analysed text to the editor's
const redraw = StateEffect.define();
const newDrawing = StateEffect.define();

const marks = ViewPlugin.fromClass(class {
  constructor(view) {
    this.decorations = drawing ? drawing.decorate(view) : Decoration.none;
  }
  update(update) {
    const asked = update.transactions.some((tr) => tr.effects.some((e) => e.is(redraw) || e.is(newDrawing)));
    if (!drawing) this.decorations = Decoration.none;
    else if (asked || update.docChanged || update.viewportChanged) this.decorations = drawing.decorate(update.view);
  }
}, { decorations: (plugin) => plugin.decorations });

class WarningMark extends GutterMarker {
  constructor(messages) {
    super();
    this.messages = messages;
  }
  eq(other) {
    return other.messages === this.messages;
  }
  toDOM() {
    const mark = document.createElement('span');
    mark.className = 'warn';
    mark.title = this.messages.join('\n');
    return mark;
  }
}
const warningGutter = gutter({
  class: 'cm-warnings',
  lineMarker: (view, line) => {
    const messages = drawing?.warningsOnLine(line.from);
    return messages ? new WarningMark(messages) : null;
  },
  lineMarkerChange: (update) => update.transactions.some((tr) => tr.effects.some((e) => e.is(newDrawing))),
  initialSpacer: () => new WarningMark([]),
});

// The characters that the page shows by a name, as the page shows them:
// the control characters but the tab and the line end as \xHH, the
// bidirectional controls (which reorder what is around them) as \uHHHH;
// each in a box, with its name in the title. The editor's own placeholder
// stands for the other invisible characters it knows.
const kBidi = /[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/;
const controlName = (code) => {
  const hex = (width) => code.toString(16).toUpperCase().padStart(width, '0');
  if (code < 0x20 || (code >= 0x7f && code <= 0x9f)) return `\\x${hex(2)}`;
  return kBidi.test(String.fromCharCode(code)) ? `\\u${hex(4)}` : null;
};
const shownControls = highlightSpecialChars({
  addSpecialChars: new RegExp(kBidi.source, 'g'),
  render: (code, description, placeholder) => {
    const mark = document.createElement('span');
    const name = controlName(code);
    mark.className = name ? 'cm-specialChar shown-control' : 'cm-specialChar';
    mark.textContent = name ?? placeholder;
    mark.title = description ?? `\\u${code.toString(16)}`;
    return mark;
  },
});

// Mod-Enter pins the class of the place at the cursor, Shift-Mod-Enter
// explains it against the pinned path.
const pinKeys = keymap.of([
  { key: 'Mod-Enter', run: (view) => drawing?.pinAt(view.state.selection.main.head, false) ?? false },
  { key: 'Shift-Mod-Enter', run: (view) => drawing?.pinAt(view.state.selection.main.head, true) ?? false },
]);

// A file dropped on the editor or anywhere else on the page takes the
// editor's place; true when the drop held one.
const openDropped = (event) => {
  const [dropped] = event.dataTransfer?.files ?? [];
  if (!dropped) return false;
  event.preventDefault();
  openFile(dropped);
  return true;
};
// A shift-click on a place asks why it aliases the pinned path and leaves
// the editor's selection as it is; a drop is the page's, not the editor's.
const editorEvents = EditorView.domEventHandlers({
  mousedown: (event) => event.shiftKey && Boolean(event.target.closest?.('[data-path], [data-part-of]')),
  drop: openDropped,
});

const view = new EditorView({
  parent: $('source'),
  state: EditorState.create({
    doc: '',
    extensions: [
      // First, so that the mapping has each edit before the marks and the
      // margin are drawn again for it.
      ViewPlugin.define(() => ({ update: (update) => update.docChanged && edited(update) })),
      lineNumbers(), warningGutter, shownControls, undoHistory(), drawSelection(), highlightActiveLine(),
      pinKeys, keymap.of([...defaultKeymap, ...historyKeymap]), marks, editorEvents,
      EditorView.contentAttributes.of({ 'aria-label': 'Program', spellcheck: 'false' }),
    ],
  }),
});

// ---- Each edit, each answer ----

let busy = false, dirty = false;
let sent = null; // { doc, since: the changes made since it was sent, edits: their times }
let editTimes = [];
const edited = (update) => {
  for (const tr of update.transactions) if (tr.docChanged) editTimes.push(performance.now());
  mapping = mapping.composeDesc(update.changes.desc);
  if (sent) sent.since = sent.since.composeDesc(update.changes.desc);
  dirty = true;
  if (!busy) analyse();
};
// The editor's box says whether its marks are of its text ("drawn"), an
// analysis is on its way ("analysing"), or the last one gave no answer
// ("failed").
const analyse = () => {
  busy = true;
  dirty = false;
  $('source').dataset.state = 'analysing';
  const doc = view.state.doc, text = doc.toString();
  sent = { doc, text, since: ChangeSet.empty(doc.length).desc, edits: editTimes, at: performance.now() };
  editTimes = [];
  const answered = (answer) => {
    busy = false;
    const shown = show(answer, sent);
    if (dirty) analyse();
    else $('source').dataset.state = shown ? 'drawn' : 'failed';
  };
  // After the edit's own work, before the frame is drawn; the parts are
  // then made when they are read.
  if (here && doc.length <= kHere) queueMicrotask(() => answered({ ...viewAnswer(here.view(text, file)), here: true }));
  else fromWorkers(text).then(answered);
};
// The view of `text`, with its parts when a class is pinned, for the
// drawing reads them at once.
const fromWorkers = async (text) => {
  const answer = worker.ask('view', text, file), given = selection ? askParts(text) : null;
  return { ...(await answer), parts: await given };
};

// The relations and the joins of the drawing shown, of its text: given with
// its view, or asked for once its colours are drawn, one request at a time
// and for the latest drawing. A block read before they come is made by the
// page's own analyser.
let parts = null; // { text, blocks, make }
let askingParts = false;
const partsOf = (answer, text) => ({
  text,
  blocks: answer.parts && answer.parts.error === undefined ? answer.parts.blocks : null,
  make: () => {
    const { blocks, error } = partsAnswer(here.parts(text));
    if (error !== undefined) say(`aliasclasses: ${error}`, true);
    return blocks;
  },
});
const fetchParts = () => {
  if (askingParts || !parts || parts.blocks) return;
  const mine = parts;
  askingParts = true;
  askParts(mine.text).then((answer) => {
    askingParts = false;
    if (answer.error === undefined) mine.blocks ??= answer.blocks;
    fetchParts();
  });
};
const partBlock = (id) => (parts.blocks ??= parts.make() ?? {})[id];

let revealed = false;
const show = (answer, { doc, text, since, edits, at }) => {
  const answered = performance.now();
  performance.measure('aliasclasses-analysis', { start: at, end: answered });
  if (answer.error !== undefined) return fail(answer.error);
  ending?.abort();
  ending = new AbortController();
  mapping = since;
  parts = partsOf(answer, text);
  try {
    drawing = draw(answer, doc, text);
  } catch (e) {
    return fail(e.message);
  }
  revealed = true;
  fileName.textContent = drawing.file;
  view.dispatch({ effects: newDrawing.of(null) });
  $('summary').textContent = answer.summary;
  say(notice);
  // From the answer, and from the first edit it covers, to its colours on screen.
  performance.measure('aliasclasses-drawing', { start: answered, end: performance.now() });
  if (edits.length) performance.measure('aliasclasses-keystroke', { start: edits[0], end: performance.now() });
  if (!answer.here && !dirty) fetchParts();
  return true;
};
// An analysis that gave no answer: what was drawn of the program before
// goes (its marks, its summary and its panel), and the state says so.
const fail = (message) => {
  ending?.abort();
  ending = null;
  drawing = null;
  parts = null;
  view.dispatch({ effects: newDrawing.of(null) });
  $('summary').textContent = '';
  $('source').dataset.state = 'failed';
  say(`aliasclasses: ${message}`, true);
  return false;
};
const draw = (answer, doc, text) =>
  render({
    block: (id) => answer.blocks[id] ?? (id.startsWith('aliasclasses-warnings-') ? null : partBlock(id)),
    places: () => answer.places,
    // The source as the data's places count it: the text analysed, each of
    // its lines ended by a newline, and as many more as the data has lines.
    source: (lines) => text + '\n'.repeat(Math.max(1, lines - doc.lines + 1)),
    signal: ending.signal,
    address: () => selection,
    remember: (address) => (selection = address),
    reveal: !revealed,
    editor: {
      view,
      doc,
      mapping: () => mapping,
      redraw: () => view.dispatch({ effects: redraw.of(null) }),
      // The cursor to `pos`, and the view to it; with `focus`, the focus too
      // (not for a place that n and p go to: their next keys would type).
      show: (pos, focus = true) => {
        view.dispatch({ selection: { anchor: pos }, effects: EditorView.scrollIntoView(pos, { y: 'center' }) });
        if (focus) view.focus();
      },
    },
  });

// ---- Opening a program ----

// The name is shown as the analysis writes it, a control in it written
// out, once the answer comes.
const fileName = $('file');
const menu = $('examples');
// Opens `text` as the file `name`; the menu names it only when it is the
// example of that name, and `said` is what the status keeps saying of it.
function open(text, name, address = '', { example = false, said = '' } = {}) {
  file = name;
  fileName.textContent = '';
  menu.value = example ? name : '';
  selection = address;
  revealed = false;
  notice = said;
  say(said);
  view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: text } });
}

// The editor holds text, not bytes, and ends a line at a lone carriage
// return: a file with bytes that are not UTF-8 (read as U+FFFD) or with
// lone carriage returns is analysed as the editor shows it, which the
// status says, for the command's positions differ from there on.
const changesOf = (bytes, text) => {
  const changes = [];
  try {
    new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    changes.push('bytes that are not UTF-8 are shown as \uFFFD');
  }
  const lone = (text.match(/\r(?!\n)/g) ?? []).length;
  if (lone) changes.push(`${lone} lone carriage return${lone === 1 ? ' is' : 's are'} shown as line ends`);
  return changes;
};
const openFile = async (chosen) => {
  const bytes = new Uint8Array(await chosen.arrayBuffer()), text = new TextDecoder().decode(bytes);
  const changes = changesOf(bytes, text);
  const said = changes.length ? `The editor changed ${chosen.name}: ${changes.join('; ')}; the analysis is of the text ` +
    'as shown, so its lines and columns may differ from the command\'s on the file.' : '';
  open(text, chosen.name, '', { said });
};

for (const name of Object.keys(examples)) menu.append(new Option(name, name));
menu.addEventListener('change', () => menu.value && open(examples[menu.value], menu.value, '', { example: true }));
const picker = $('open-file');
picker.addEventListener('change', async () => {
  const [chosen] = picker.files;
  if (chosen) await openFile(chosen);
  picker.value = '';
});
addEventListener('dragover', (e) => e.preventDefault());
addEventListener('drop', (e) => e.defaultPrevented || openDropped(e) || e.preventDefault());

// ---- Links and downloads ----

const el = (tag, props, text) => Object.assign(document.createElement(tag), props, { textContent: text });
// Saves `blob` as a download named `name`.
const saveAs = (blob, name) => {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
};

const flash = (button, text) => {
  const label = button.dataset.label ??= button.textContent;
  button.textContent = text;
  setTimeout(() => (button.textContent = label), 1500);
};
// A browser opens no address longer than 2 MiB: a program whose link would
// be longer is offered as a download instead.
const kLongestLink = 2 << 20;
$('share').addEventListener('click', async (e) => {
  const button = e.currentTarget;
  const hash = await linkFor(view.state.doc.toString(), file, selection);
  const length = location.href.replace(/#.*/, '').length + hash.length;
  if (length > kLongestLink) {
    const save = el('button', { type: 'button', id: 'download-source' }, `Download ${file}`);
    save.addEventListener('click', () => saveAs(new Blob([view.state.doc.toString()], { type: 'text/plain' }), file));
    status.replaceChildren(`The program is too large for a link (${(length / 2 ** 20).toFixed(1)} MiB; a browser opens ` +
                           'links of up to 2 MiB): share the file instead. ', save);
    status.classList.add('error');
    return;
  }
  history.replaceState(null, '', hash);
  navigator.clipboard.writeText(location.href).then(() => flash(button, 'Link copied'),
                                                    () => flash(button, 'Link in the address bar'));
});
// The page's own analyser makes the output while the click is still being
// handled, for the browser asks before a tab's second download that is not
// so started; before the worker has handed it the module, the worker does.
const download = (what, suffix, type) => () => {
  const save = (answer) => {
    if (answer.error !== undefined) return say(`aliasclasses: ${answer.error}`, true);
    saveAs(new Blob([answer.output], { type }), file.replace(/\.c$/, '') + suffix);
  };
  if (here) save(here.analyseBytes(view.state.doc.toString(), what, file));
  else ask(what, view.state.doc.toString(), file, save);
};
$('download-json').addEventListener('click', download('json', '.json', 'application/json'));
$('download-html').addEventListener('click', download('html', '.html', 'text/html'));

// ---- The start: a shared link's program, or the first example ----

// On a narrow screen the panel, a drawer over the window's bottom, starts
// folded, so that the editor has the screen; its button opens it.
if (matchMedia('(max-width: 50rem)').matches) $('panel').classList.add('folded');

readLink(location.hash).then(
  (linked) => (linked ? open(linked.source, linked.file, linked.selection)
                      : open(examples['overview.c'] ?? '', 'overview.c', '', { example: true })),
  (e) => say(`The link could not be read: ${e.message}`, true));
