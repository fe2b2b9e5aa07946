// The page's data past what one block may hold: a browser reads each block
// as one string and holds none past about 512 MiB, so the warnings come in
// blocks of some 16 MiB each; the page reads them all, in order.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, open, run, writePage } from './page_helpers.mjs';

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

// Each line warns twice (a structure that a later "{" would open, and that
// is never closed), some 170 bytes a warning: 27 MiB in all.
const kLines = 80_000;
const source = Array.from({ length: kLines }, (_, i) => `struct S s${i}, *t${i};\n`).join('') + '{\n';

test('warnings past one block\'s bound come in several, and the page lists them all in order', async () => {
  const html = run(['--html', '-'], undefined, source);
  const blocks = [...html.toString().matchAll(/<script type="application\/json" id="aliasclasses-(warnings-\d+)">(.*?)<\/script>/gs)];
  assert.deepEqual(blocks.map((m) => m[1]), ['warnings-0', 'warnings-1']);
  assert.ok(blocks.every((m) => m[2].length < 17 << 20), blocks.map((m) => m[2].length).join(', '));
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
