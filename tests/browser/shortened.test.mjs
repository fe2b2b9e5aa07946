// A class of more than 20 paths is named in the chain and the panel by its
// first 10 members and its size, as --explain names it, and a path longer
// than 120 characters by its start and its length; each with a button that
// shows it whole.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, open, run, writePage } from './page_helpers.mjs';

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

const pageOf = (text) => writePage(run(['--html', '-'], undefined, text));
const lines = (text) => text.toString().split('\n').filter((l) => l).map((l) => l.trim());
const chainLines = (page) => page.$$eval('#chain p, #chain li', (els) => els.map((e) => e.textContent));

test('a class of 32 paths is named by 10 in the chain, as --explain names it, and whole on request', async () => {
  const text = `int *p, *q${Array.from({ length: 30 }, (_, i) => `, a${i}`).join('')};\n` +
               Array.from({ length: 30 }, (_, i) => `p = &a${i};\n`).join('') + 'q = p;\n';
  const report = lines(run(['-'], undefined, text)).find((l) => l.startsWith('{ p '));
  const explained = lines(run(['--explain', 'q,&a29', '-'], undefined, text));
  assert.match(explained[0], /\(32 paths, the first 10 shown; the report lists them all\)$/);
  const { page, problems } = await open(browser.context, pageOf(text));
  await page.click('#source [data-path="q"]');
  // The panel's class line: the short form, then the whole one.
  assert.equal(await page.textContent('#class-text'), explained[0].slice(explained[0].indexOf('{')));
  await page.click('#class button.more:has-text("Show the class whole")');
  assert.equal(await page.textContent('#class-text'), report);
  await page.click('#source [data-path="&a29"]', { modifiers: ['Shift'] });
  assert.deepEqual(await chainLines(page), explained);
  await page.click('#chain button.more');
  const whole = await chainLines(page);
  assert.equal(whole[0], `'q' and '&a29' are in one class: ${report}`);
  assert.deepEqual(whole.slice(1), explained.slice(1));
  assert.equal(await page.$('#chain button.more'), null);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a path of 2000 characters is shown in the panel by its start and length, and whole on request', async () => {
  const long = `v${'w'.repeat(1999)}`;
  const text = `int x, *p;\np = &x;\n${long} = p;\n`;
  const { page, problems } = await open(browser.context, pageOf(text));
  await page.click('#source [data-path="p"]');
  const short = `${long.slice(0, 60)}\u2026 (2000 characters)`;
  assert.deepEqual(await page.$$eval('#members li a', (els) => els.map((e) => e.textContent)), ['p', '&x', short]);
  assert.equal(await page.textContent('#class-text'), `{ p  , &x  , ${short} }`);
  await page.click('#members li:nth-child(3) button.more');
  assert.equal(await page.textContent('#members li:nth-child(3) a'), long);
  await page.click('#class button.more:has-text("Show the class whole")');
  assert.equal(await page.textContent('#class-text'), `{ p  , &x  , ${long} }`);
  assert.deepEqual(problems, []);
  await page.close();
});
