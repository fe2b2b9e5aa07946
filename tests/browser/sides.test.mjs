// A side split over lines: every token of it belongs to its place, on each
// line it covers; hover and click on any part act on the place's class, and
// the place keeps one element with data-path (and one tab stop).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, open, run, shownLines, writePage } from './page_helpers.mjs';

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

const pageOf = (text) => writePage(run(['--html', '-'], undefined, text));
// Each marked run of the source as [line, text, path, whether it is the place itself].
const marks = (page) => page.$$eval('#source [data-path], #source [data-part-of]', (els) => els.map((e) => {
  const code = e.closest('.code');
  const before = document.createRange();
  before.setStart(code, 0);
  before.setEnd(e, 0);
  return [before.toString().split('\n').length, e.textContent, e.dataset.path ?? e.dataset.partOf, 'path' in e.dataset];
}));

test('a side split over lines is marked on every line it covers', async () => {
  const text = 'int x,*q;\nq = &\nx;\n*\nq = x;\nq = &\n\n  x;\n';
  const { page, problems } = await open(browser.context, pageOf(text));
  assert.deepEqual(await shownLines(page), text.split('\n').slice(0, -1));
  assert.deepEqual(await marks(page), [
    [2, 'q', 'q', true], [2, '&', '&x', true], [3, 'x', '&x', false],
    [4, '*', '*q', true], [5, 'q', '*q', false], [5, 'x', 'x', true],
    [6, 'q', 'q', true], [6, '&', '&x', true], [8, 'x', '&x', false],
  ]);
  // The part on line 5 acts as its place: hover marks the class, a click pins it.
  const part = '#source [data-part-of="*q"]';
  await page.hover(part);
  assert.deepEqual(await page.$$eval('#source .hover', (els) => els.map((e) => e.textContent)), ['*', 'q', 'x']);
  await page.click(part);
  assert.equal(await page.textContent('#class-text'), '{ x  , *q }');
  assert.deepEqual(await page.$$eval('#source [data-selected]', (els) => els.map((e) => e.textContent)),
                   ['*', 'q', 'x']);
  // A part is no tab stop of its own.
  assert.equal(await page.$eval(part, (e) => e.tabIndex), -1);
  assert.deepEqual(problems, []);
  await page.close();
});
