// The page's data past what one block may hold: a browser reads each block
// as one string and holds none past about 512 MiB, so the warnings the
// list shows come in blocks of some 16 MiB each; the page reads them all,
// in order. And a flood of warnings: the list shows the first of them and
// says what it leaves out, and the margin marks every line that warns.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, open, run, writePage } from './page_helpers.mjs';

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

// Each line warns once, quoting its right side of 18,000 letters twice:
// 999 of them and the first undeclared name, as many as the list shows,
// take some 36 MiB.
const kLines = 999;
const source = 'int p;\n' + Array.from({ length: kLines }, () => `p = ${'a '.repeat(9000)};\n`).join('');

test('warnings past one block\'s bound come in several, and the page lists them all in order', async () => {
  const html = run(['--html', '-'], undefined, source);
  const blocks = [...html.toString().matchAll(/<script type="application\/json" id="aliasclasses-(warnings-\d+)">(.*?)<\/script>/gs)];
  assert.deepEqual(blocks.map((m) => m[1]), ['warnings-0', 'warnings-1']);
  assert.ok(blocks.every((m) => m[2].length < 18 << 20), blocks.map((m) => m[2].length).join(', '));
  const expected = blocks.flatMap((m) => JSON.parse(m[2]));
  assert.equal(expected.length, JSON.parse(run(['--json', '-'], undefined, source)).warnings.length);

  const { page, problems } = await open(browser.context, writePage(html));
  assert.equal(await page.textContent('#warnings .more'), `Show 200 more of ${expected.length - 200}`);
  // The first of the second block, and the last, as the margin shows them.
  const first = JSON.parse(blocks[1][2])[0], last = expected[expected.length - 1];
  for (const [line, column, message] of [first, last]) {
    await page.evaluate((n) => (location.hash = `L${n}`), line);
    const title = await page.waitForSelector(`#source .warn[data-line="${line}"]`, { state: 'attached' })
      .then((mark) => mark.getAttribute('title'));
    assert.ok(title.split('\n').includes(`${line}:${column}: warning: ${message}`), title);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

// The relations and the joins are read when the page is idle after
// drawing, not by the first pin or the first chain: a click and a
// shift-click then parse no block, and show the steps and the chain all the
// same.
test('the relations and joins are read ahead while the page is idle, and a first pin reads no block', async () => {
  const text = 'struct S { int *f; } s, t;\nint x, *p;\np = &x;\ns.f = p;\nt = s;\n';
  const page = await browser.context.newPage();
  // Every string the page parses as JSON, by its length.
  await page.addInitScript(() => {
    const parse = JSON.parse;
    window.parsed = [];
    JSON.parse = (textToParse, ...rest) => (window.parsed.push(String(textToParse).length), parse(textToParse, ...rest));
  });
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(writePage(run(['--html', '-'], undefined, text)));
  await page.waitForSelector('html[data-ready]', { state: 'attached' });
  const lengths = await page.$$eval('#aliasclasses-relations, #aliasclasses-joins', (blocks) =>
    blocks.map((block) => block.textContent.length));
  // Idle: the read ahead happens in tasks of their own.
  await page.waitForFunction((wanted) => wanted.every((length) => window.parsed.includes(length)), lengths,
                             { timeout: 10000 });
  await page.evaluate(() => (window.parsed = []));
  await page.click('#source [data-path="p"]');
  assert.equal(await page.textContent('#class-text'), '{ p  , &x  , s.f }');
  assert.deepEqual(await page.$$eval('#steps-from li', (els) => els.map((e) => e.textContent)),
                   ["* \u2192 { x }1 path from '&x'"]);
  await page.click('#source [data-path="s.f"]', { modifiers: ['Shift'] });
  assert.match(await page.textContent('#chain'), /'p' - 's\.f': join \d+, assignment 's\.f = p' at line 4/);
  assert.deepEqual(await page.evaluate(() => window.parsed), []);
  assert.deepEqual(problems, []);
  await page.close();
});

// Every line warns, once or twice: 4,501 warnings, of which the list
// shows the first 1,000.
test('a flood of warnings: the first listed, the rest said, every line marked', async () => {
  const lines = Array.from({ length: 3000 }, (_, i) => (i % 2 ? '*/ */\n' : 'x = 1;\n'));
  const html = run(['--html', '-'], undefined, 'int x;\n' + lines.join(''));
  const { page, problems } = await open(browser.context, writePage(html));
  assert.equal(await page.textContent('#warnings .more'), 'Show 200 more of 800');
  assert.equal(await page.textContent('#warnings .left-out'),
    '3501 more warnings are not shown here (the first 1000 by position are): aliasclasses -W FILE lists them all');
  assert.match(await page.textContent('#summary'), /; 4501 warnings$/);
  // The last line: its mark says what the list leaves out.
  await page.evaluate(() => (location.hash = 'L3001'));
  const title = await page.waitForSelector('#source .warn[data-line="3001"]', { state: 'attached' })
    .then((mark) => mark.getAttribute('title'));
  assert.equal(title, 'more warnings on this line are not listed here: aliasclasses -W FILE lists them all');
  // A line the list holds: its messages.
  await page.evaluate(() => (location.hash = 'L3'));
  const listed = await page.waitForSelector('#source .warn[data-line="3"]', { state: 'attached' })
    .then((mark) => mark.getAttribute('title'));
  assert.match(listed, /^3:1: warning: .*\n3:4: warning: /);
  assert.deepEqual(problems, []);
  await page.close();
});
