// The playground of build/web in Chromium, opened from its file and from a
// static server: the classes that the marks in the editor show are the
// report's and follow the typing; a link restores the program and the
// selection; a hostile program runs nothing; the downloads are the
// command's outputs; nothing is asked for but the page itself (and the
// worker it makes from its own script).
import assert from 'node:assert/strict';
import { createHash, randomBytes } from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { exampleNames, examplePage, examples, launch, open as openPage, run } from '../browser/page_helpers.mjs';

const web = process.env.ALIASCLASSES_WEB || path.resolve('build/web');
const fileUrl = pathToFileURL(path.join(web, 'index.html')).href;

const server = http.createServer((request, response) => {
  if (new URL(request.url, 'http://x').pathname !== '/') return response.writeHead(404).end();
  response.writeHead(200, { 'content-type': 'text/html' }).end(fs.readFileSync(path.join(web, 'index.html')));
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const served = `http://127.0.0.1:${server.address().port}/`;

let browser;
before(async () => (browser = await launch({ acceptDownloads: true })));
after(async () => (await browser?.close(), server.close()));

// Opens the playground at `url`; `problems` lists any request but for the
// page and its worker's blob, any console error or warning, uncaught
// exception or dialog.
async function open(url) {
  const page = await browser.context.newPage();
  const problems = [];
  page.on('request', (r) => r.url() !== url.replace(/#.*/, '') && !r.url().startsWith('blob:') &&
                            problems.push(`request ${r.url()}`));
  page.on('console', (m) => ['error', 'warning'].includes(m.type()) && problems.push(`console: ${m.text()}`));
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('dialog', (d) => (problems.push(`dialog: ${d.message()}`), d.dismiss().catch(() => {})));
  await page.goto(url);
  await drawn(page);
  return { page, problems };
}
// Waits until the marks are of the editor's text.
const drawn = (page) => page.waitForSelector('#source[data-state="drawn"]', { state: 'attached' });
const editorText = (page) => page.$$eval('#source .cm-line', (lines) => lines.map((l) => l.textContent).join('\n'));

// The classes the marks show: the paths of the places, grouped by the class
// each place's title names.
const markedClasses = (page) => page.$$eval('#source [data-path]', (places) => {
  const by = new Map();
  for (const p of places) by.set(p.title, (by.get(p.title) ?? new Set()).add(p.dataset.path));
  return [...by.values()].map((members) => [...members].sort()).sort();
});
// The classes of the command's report of `source`, cut to the paths in `placed`.
const reportedClasses = (source, placed) => String(run(['-'], undefined, source)).split('\n')
  .filter((l) => l.startsWith(' { ')).map((l) => l.trim().slice(2, -2).split('  , ').map((m) => m.trim()))
  .map((members) => members.filter((m) => placed.has(m)).sort()).filter((m) => m.length).sort();
const expectReportClasses = async (page, source) => {
  const marked = await markedClasses(page);
  assert.deepEqual(marked, reportedClasses(source, new Set(marked.flat())));
  assert.ok(marked.length > 0);
};
// The title of the first place of `path`, which names its class.
const titleOf = (page, path) => page.$eval(`#source [data-path="${path}"]`, (e) => e.title);
const summaryOf = (source) => /<p id="summary">([^<]*)</.exec(String(run(['--html', '-'], undefined, source)))[1];

const overview = fs.readFileSync(path.join(examples, 'overview.c'), 'utf8');

test('typed key by key, the overview shows the report\'s classes; an edited side changes them', async () => {
  const { page, problems } = await open(served);
  await page.click('#source .cm-content');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
  await page.locator('#source .cm-content').pressSequentially(overview.trimEnd());
  await drawn(page);
  assert.equal(await editorText(page), overview.trimEnd());
  await expectReportClasses(page, overview.trimEnd());
  assert.equal(await page.textContent('#summary'), summaryOf(overview.trimEnd()));
  assert.deepEqual(await page.$$eval('#source [data-path="q"]', (q) => q.map((e) => e.title)),
                   await page.$$eval('#source [data-path="&x"]', (x) => x.map((e) => e.title)));

  // q = p; becomes q = &y;
  await page.click('#source .cm-line:nth-child(5)');
  await page.keyboard.press('End');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('&y;');
  await drawn(page);
  const edited = overview.trimEnd().replace('q = p;', 'q = &y;');
  assert.equal(await editorText(page), edited);
  await expectReportClasses(page, edited);
  assert.equal(await titleOf(page, 'q'), await titleOf(page, '&y'));
  assert.notEqual(await titleOf(page, 'q'), await titleOf(page, '&x'));
  assert.deepEqual(problems, []);
  await page.close();
});

// A program too large to analyse on the page's thread goes to the worker;
// keys typed while it analyses are analysed together after it answers,
// and the marks of the lines on screen are those of the last text.
test('in a large program the marks follow fast typing, analysed in the worker', async () => {
  const { page, problems } = await open(served);
  const large = `int x, y, *p, *q, *r;\n${'q = p;\n'.repeat(8000)}`;
  assert.ok(large.length > 48 << 10);
  await page.setInputFiles('#open-file', { name: 'large.c', mimeType: 'text/plain', buffer: Buffer.from(large) });
  await page.waitForFunction(() => document.getElementById('file').textContent === 'large.c');
  await drawn(page);
  await page.click('#source .cm-line >> nth=0');
  await page.keyboard.press('End');
  await page.keyboard.type(' p = &x; r = q;', { delay: 0 });
  await drawn(page);
  const typed = large.replace('*r;', '*r; p = &x; r = q;');
  assert.equal(await page.textContent('#summary'), summaryOf(typed));
  await expectReportClasses(page, typed.split('\n').slice(0, 40).join('\n'));
  assert.equal(await titleOf(page, 'r'), await titleOf(page, '&x'));
  assert.deepEqual(problems, []);
  await page.close();
});

// The relations and the joins come apart from the colours: with them while
// a class is pinned, after them otherwise; either way of the text that the
// colours are of, however much it has changed.
test('in a large program a class pinned before or after an edit shows the steps and chains of the new text', async () => {
  const { page, problems } = await open(served);
  const large = `int x, y, *p, *q, *r;\n${'q = p;\n'.repeat(8000)}`;
  await page.setInputFiles('#open-file', { name: 'large.c', mimeType: 'text/plain', buffer: Buffer.from(large) });
  await page.waitForFunction(() => document.getElementById('file').textContent === 'large.c');
  await drawn(page);
  const stepsFrom = () => page.$$eval('#steps-from li', (items) => items.map((li) => li.textContent.replace(/\s+/g, ' ')));

  // Pinned, then edited: q = p; p = &x; on line 2.
  await page.click('#source [data-path="p"] >> nth=0');
  assert.equal(await page.textContent('#class-text'), '{ q  , p }');
  assert.deepEqual(await stepsFrom(), []);
  await page.keyboard.press('End');
  await page.keyboard.type(' p = &x;');
  await drawn(page);
  await page.waitForFunction(() => document.getElementById('class-text')?.textContent === '{ q  , p  , &x }');
  assert.deepEqual(await stepsFrom(), ['* \u2192 { x }1 path from \'&x\'']);
  await page.click('#source [data-path="&x"]', { modifiers: ['Shift'] });
  assert.match(await page.textContent('#chain-steps'), /'p' - '&x': join \d+, assignment 'p = &x' at line 2/);

  // Edited with nothing pinned, then pinned: r = &y; on line 3.
  await page.keyboard.press('Escape');
  assert.equal(await page.$('#class-text'), null);
  await page.click('#source .cm-line >> nth=2');
  await page.keyboard.press('End');
  await page.keyboard.type(' r = &y;');
  await drawn(page);
  await page.click('#source [data-path="r"]');
  assert.equal(await page.textContent('#class-text'), '{ r  , &y }');
  assert.deepEqual(await stepsFrom(), ['* \u2192 { y }1 path from \'&y\'']);
  assert.deepEqual(problems, []);
  await page.close();
});

// The data holds the places of every line, counted in the editor's text;
// the marks are made for the lines on screen as they come into view.
test('in a large program the lines scrolled to get their marks, at their text', async () => {
  const { page, problems } = await open(served);
  const large = `int x, y, *p, *q, *r;\n${'q = p;\n'.repeat(8000)}/* \u00e9\u{1F600} */ r = &y;\n`;
  await page.setInputFiles('#open-file', { name: 'large.c', mimeType: 'text/plain', buffer: Buffer.from(large) });
  await page.waitForFunction(() => document.getElementById('file').textContent === 'large.c');
  await drawn(page);
  assert.equal(await page.$('#source [data-path="r"]'), null);
  await page.click('#source .cm-line >> nth=0');
  await page.keyboard.press('Control+End');
  await page.waitForSelector('#source [data-path="r"]');
  const marked = await page.$$eval('#source [data-path="r"], #source [data-path="&y"]',
                                   (marks) => marks.map((m) => [m.textContent, m.dataset.path, m.title]));
  assert.deepEqual(marked.map(([text, path]) => [text, path]), [['r', 'r'], ['&y', '&y']]);
  assert.equal(marked[0][2], marked[1][2]);
  assert.equal(await page.$('#source [data-path="q"] >> nth=0').then((q) => q.evaluate((e) => e.closest('.cm-line').textContent)), 'q = p;');
  assert.equal(await page.$$eval('#source .cm-line', (lines) => lines.some((l) => l.textContent.startsWith('int x'))), false);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a click pins, a shift-click explains, the keys pin at the cursor, and a link restores it all', async () => {
  const { page, problems } = await open(fileUrl);
  await page.click('#source [data-path="q"]');
  assert.equal(await page.textContent('#class-text'), '{ p  , &x  , q }');
  assert.equal(await page.$$eval('#source [data-selected]', (l) => l.length), 4);
  await page.click('#source [data-path="&x"]', { modifiers: ['Shift'] });
  const chain = await page.textContent('#chain-steps');
  assert.match(chain, /'q' - 'p': join \d+, assignment 'q = p' at line 5/);

  await page.click('#share');
  await page.waitForFunction(() => location.hash.startsWith('#source='));
  const link = page.url();
  assert.match(link, /&path=q&with=%26x$/);
  const restored = await open(link);
  assert.equal(await editorText(restored.page), await editorText(page));
  assert.equal(await restored.page.textContent('#class-text'), '{ p  , &x  , q }');
  assert.equal(await restored.page.textContent('#chain-steps'), chain);
  assert.equal(await restored.page.textContent('#file'), 'overview.c');

  // By keyboard: the cursor at the start of line 4, on p.
  await page.keyboard.press('Escape');
  assert.equal(await page.$('#class-text'), null);
  await page.click('#source .cm-line:nth-child(1)');
  await page.keyboard.press('Control+Home');
  for (let k = 0; k < 3; ++k) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Control+Enter');
  assert.equal(await page.textContent('#class-text'), '{ p  , &x  , q }');
  assert.deepEqual([...problems, ...restored.problems], []);
  await Promise.all([page.close(), restored.page.close()]);
});

// A shared link's file name with a right-to-left override and a C1 control
// in it shows them written out as the page writes them, not as characters
// that reorder or break the name.
test('a link\'s file name shows its controls written out', async () => {
  const { page, problems } = await open(fileUrl);
  await page.click('#share');
  await page.waitForFunction(() => location.hash.startsWith('#source='));
  const link = page.url().replace('file=overview.c', `file=${encodeURIComponent('gnp.\u202Eexe\u0085.c')}`);
  const linked = await open(link);
  assert.equal(await linked.page.textContent('#file'), 'gnp.\\u202Eexe\\x85.c');
  assert.equal(await linked.page.textContent('#summary'), await page.textContent('#summary'));
  assert.deepEqual([...problems, ...linked.problems], []);
  await Promise.all([page.close(), linked.page.close()]);
});

// The --html page's hostile lines (its invalid UTF-8 bytes, which a file
// opened in the editor reads as U+FFFD, in the file alone), and a line of
// controls and a character of two UTF-16 units before paths.
const hostileLines = [
  '/* </script><script>window.pwned = 1</script> <!-- <img src=x onerror="window.pwned = 2"> */',
  'int x, y, *p;',
  'p = &x; /* " \' & < > ]]> */',
  'x = y; </script><script>alert(1)</script>',
  'y = x;\u0000 \u202e \u2028 \u2029 \u00e9\t*/',
  "<!-- --> <style>html{display:none}</style> x = '\"';",
  '/* \u0001\u0085\u202e\u2066 */ q = *p; \u{1F600} r = q;',
];
const hostileFile = Buffer.concat(hostileLines.flatMap((line, k) =>
  [Buffer.from(line), ...(k === 4 ? [Buffer.from([0xff, 0xfe, 0xc3, 0x28])] : []), Buffer.from(k < 6 ? '\n' : '')]));
const hostile = new TextDecoder().decode(hostileFile);
const hostileName = `<img src=x onerror=alert(1)>'"<script>alert(2)</script> -->.c`;

test('a hostile program and file name, opened or dropped, show as text and run nothing', async () => {
  const { page, problems } = await open(served);
  await page.setInputFiles('#open-file', { name: hostileName, mimeType: 'text/plain', buffer: hostileFile });
  await page.waitForFunction((name) => document.getElementById('file').textContent === name, hostileName);
  await drawn(page);
  assert.equal(await page.evaluate(() => window.pwned), undefined);
  assert.equal(await page.$$eval('img:not(.cm-widgetBuffer)', (l) => l.length), 0);
  assert.equal(await page.$$eval('script', (l) => l.length), 1);
  assert.equal(await page.$$eval('style', (l) => l.length), 1);
  assert.equal(await page.isVisible('#source'), true);
  assert.equal(await page.textContent('#summary'), summaryOf(hostile));
  await page.click('#source [data-path="p"]');
  assert.equal(await page.textContent('#class-text'), '{ p  , &x }');
  // After the controls that the page's data shows as \xHH and \uHHHH, and
  // a character of two UTF-16 units, each mark covers its path's text.
  assert.deepEqual(await page.$$eval('#source .cm-line:nth-child(7) [data-path]', (l) => l.map((e) => [e.textContent, e.dataset.path])),
                   [['q', 'q'], ['*p', '*p'], ['r', 'r'], ['q', 'q']]);
  const warned = await page.$$eval('#warning-list li', (l) => l.map((e) => e.dataset.kind));
  assert.ok(warned.includes('bidi-control'), warned.join(' '));

  // Dropped on the editor, a file takes its place.
  await page.$eval('#source .cm-content', (content, text) => {
    const files = new DataTransfer();
    files.items.add(new File([text], 'dropped.c'));
    content.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
  }, 'int *a, b; a = &b;');
  await page.waitForFunction(() => document.getElementById('file').textContent === 'dropped.c');
  await drawn(page);
  assert.equal(await editorText(page), 'int *a, b; a = &b;');
  await expectReportClasses(page, 'int *a, b; a = &b;');
  assert.deepEqual(problems, []);
  await page.close();
});

// A tab of its own for each download: the browser may ask before a tab's
// further downloads, and a headless one refuses them.
test('the downloads of every example are the command\'s --json and --html', async () => {
  const downloaded = async (name, button) => {
    const { page, problems } = await open(served);
    await page.selectOption('#examples', `${name}.c`);
    await page.waitForFunction((file) => document.getElementById('file').textContent === file, `${name}.c`);
    await drawn(page);
    const [file] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
    const got = { name: file.suggestedFilename(), bytes: fs.readFileSync(await file.path()) };
    assert.deepEqual(problems, []);
    await page.close();
    return got;
  };
  for (const name of exampleNames()) {
    const json = await downloaded(name, '#download-json');
    assert.equal(json.name, `${name}.json`);
    assert.ok(json.bytes.equals(run(['--json', `${name}.c`], examples)), `${name} --json`);
    const html = await downloaded(name, '#download-html');
    assert.equal(html.name, `${name}.html`);
    assert.ok(html.bytes.equals(run(['--html', `${name}.c`], examples)), `${name} --html`);
  }
});

test('the page is one file, and its policy lets its own style and script alone run', () => {
  const html = fs.readFileSync(path.join(web, 'index.html'), 'utf8');
  const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(html)[1];
  const hash = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;
  const style = /<style>([^]*?)<\/style>/.exec(html)[1];
  const script = /<script>([^]*?)<\/script>/.exec(html)[1];
  assert.equal(policy, `default-src 'none'; script-src ${hash(script)} 'wasm-unsafe-eval'; ` +
               `style-src ${hash(style)}; worker-src blob:; base-uri 'none'; form-action 'none'`);
  const markup = html.replace(/<script>[^]*?<\/script>|<style>[^]*?<\/style>/g, '');
  assert.doesNotMatch(markup, /<(link|img|iframe|object|embed)\b|\bsrc=|https?:\/\//i);
});

test('the page\'s keys never type into the program, wherever they move the focus', async () => {
  const { page, problems } = await open(served);
  const before = await editorText(page);
  await page.click('#source [data-path="q"]');
  await page.focus('#class-list a');
  for (const key of ['n', 'n', 'p']) {
    await page.keyboard.press(key);
    assert.equal(await editorText(page), before, `after ${key}`);
  }
  // The focus stayed where it was, so that the next key is the page's too.
  assert.equal(await page.evaluate(() => document.activeElement.closest('#class-list') !== null), true);
  assert.deepEqual(problems, []);
  await page.close();
});

// Opens `bytes` as the file `name` by the page's file button.
const openBytes = async (page, name, bytes) => {
  await page.setInputFiles('#open-file', { name, mimeType: 'text/plain', buffer: Buffer.from(bytes) });
  await page.waitForFunction((file) => document.getElementById('file').textContent === file, name);
  await drawn(page);
};

test('the controls the page names are named in the editor too, each in place', async () => {
  const { page, problems } = await open(served);
  const program = 'int x, *p, *q;\n\u202bq = p;\u202c\n\u2068p = &x;\u2069 \u202a\u202e\u200f\u061c\n/* \u0085 \u0001 */\n';
  await openBytes(page, 'bidi.c', program);
  assert.deepEqual(await page.$$eval('#source .cm-line', (lines) => lines.map((l) => l.textContent)),
                   ['int x, *p, *q;', '\\u202Bq = p;\\u202C', '\\u2068p = &x;\\u2069 \\u202A\\u202E\\u200F\\u061C',
                    '/* \\x85 \\x01 */', '']);
  assert.equal(await page.$$eval('#source .shown-control', (l) => l.length), 10);
  // The marks stay on their paths' own text.
  assert.deepEqual(await page.$$eval('#source .cm-line:nth-child(2) [data-path]', (l) => l.map((e) => e.textContent)), ['q', 'p']);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a file the editor changes is said to be, and the menu names no example once a file is opened', async () => {
  const { page, problems } = await open(served);
  await page.selectOption('#examples', 'overview.c');
  const cases = [
    ['clean.c', Buffer.from('int x, *p;\r\np = &x;\n'), ''],
    ['cr.c', Buffer.from('int x, *p;\rp = &x;\r'), /changed cr\.c: 2 lone carriage returns are shown as line ends;/],
    ['bytes.c', Buffer.from([...Buffer.from('int x, *p; /* '), 0xff, 0xc3, 0x28, ...Buffer.from(' */ p = &x;\n')]),
     /changed bytes\.c: bytes that are not UTF-8 are shown as \uFFFD; the analysis is of the text as shown/],
  ];
  for (const [name, bytes, said] of cases) {
    await openBytes(page, name, bytes);
    assert.equal(await page.inputValue('#examples'), '', name);
    const status = await page.textContent('#status');
    if (said) assert.match(status, said);
    else assert.equal(status, '');
  }
  await page.selectOption('#examples', 'overview.c');
  await drawn(page);
  assert.equal(await page.textContent('#status'), '');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a program too large for a link is offered as a download, and no link is made', async () => {
  const { page, problems } = await open(served);
  // 3 MB of letters no compression shortens much: the link would pass 2 MiB.
  const letters = Buffer.from(randomBytes(3 << 20).map((b) => 97 + (b % 26))).toString('latin1');
  const program = `int x, *p; /* ${letters} */ p = &x;\n`;
  await openBytes(page, 'large.c', program);
  await page.click('#share');
  await page.waitForSelector('#download-source');
  assert.match(await page.textContent('#status'), /^The program is too large for a link \(2\.\d MiB; a browser opens links of up to 2 MiB\)/);
  assert.equal(await page.evaluate(() => location.hash), '');
  const [file] = await Promise.all([page.waitForEvent('download'), page.click('#download-source')]);
  assert.equal(file.suggestedFilename(), 'large.c');
  assert.equal(fs.readFileSync(await file.path(), 'utf8'), program);
  assert.deepEqual(problems, []);
  await page.close();
});

test('at 400 px the drawer starts folded and the editor shows most of the window', async () => {
  const { page, problems } = await open(served);
  await page.setViewportSize({ width: 400, height: 720 });
  await page.reload();
  await drawn(page);
  const { editor, drawer } = await page.evaluate(() => ({
    editor: document.querySelector('#source .cm-editor').getBoundingClientRect().height,
    drawer: document.getElementById('panel').getBoundingClientRect().top,
  }));
  // 21 px a line: at least 15 lines of the editor, the drawer a bar at the bottom.
  assert.ok(editor >= 15 * 21, `${editor} px`);
  assert.ok(drawer >= 720 - 50, `the drawer at ${drawer} px`);
  assert.equal(await page.textContent('#panel .drawer-toggle'), 'Open the panel');
  await page.click('#panel .drawer-toggle');
  assert.ok(await page.evaluate(() => document.getElementById('panel').getBoundingClientRect().top) < 720 / 2 + 50);
  assert.deepEqual(problems, []);
  await page.close();
});

// The page's keys, in the page and in the playground, which share their
// handlers but not their view of the source. Each host says where its
// cursor is: the page's is the focused place (its path), the playground's
// the editor's cursor (its line, which the editor highlights; the focus
// stays in the class list, where the keys are the page's). The &x of line
// 4 of the overview (p = &x) is clicked first: its class is { p, &x, q },
// whose next place is the q of line 5 (q = p).
const activeLine = () => document.querySelector('#source .cm-activeLine')?.textContent ?? null;
const hosts = {
  page: {
    open: () => openPage(browser.context, examplePage('overview')),
    settled: async () => {},
    isAt: async (page, at) => assert.equal(await page.evaluate(() => document.activeElement.dataset.path), at.path),
  },
  playground: {
    open: () => open(served),
    // The click's own move of the editor's cursor has landed.
    settled: (page) => page.waitForFunction((line) => document.querySelector('#source .cm-activeLine')?.textContent ===
                                           line, 'p = &x;'),
    isAt: async (page, at) => assert.equal(await page.evaluate(activeLine), at.line),
  },
};
const kKeys = [
  // key, what it does, seen as
  ['n', 'goes to the next place of the pinned class', (page, host) => host.isAt(page, { path: 'q', line: 'q = p;' })],
  ['p', 'goes back to the place before', (page, host) => host.isAt(page, { path: '&x', line: 'p = &x;' })],
  ['Control+f', 'goes to the find box', async (page) =>
    assert.equal(await page.evaluate(() => document.activeElement.id), 'filter')],
  ['Escape', 'unpins', async (page) => assert.equal(await page.$('#class-text'), null)],
];
for (const [name, host] of Object.entries(hosts)) {
  test(`every key of the page works in the ${name}`, async () => {
    const { page, problems } = await host.open();
    await page.click('#source [data-path="&x"]');
    assert.equal(await page.textContent('#class-text'), '{ p  , &x  , q }');
    await host.settled(page);
    await page.focus('#class-list a');
    for (const [key, does, seen] of kKeys) {
      await page.keyboard.press(key);
      await assert.doesNotReject(seen(page, host), `${key} ${does}`);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
}
