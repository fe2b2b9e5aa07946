// A source taller than the browser lets an element be (near 2^24 px, some
// 800,000 lines of 21 px): every line, #L anchor and place is reached, by
// the address, by the keyboard and at the end of the scroll.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { inPage, launch, lineAt, open, placeOf, run, writePage } from './page_helpers.mjs';

let browser, url;
// 900,000 lines, nearly all empty (the page stays small): the last two
// assign, so that their places are past the browser's limit.
const kLines = 900_000;
before(async () => {
  browser = await launch();
  url = writePage(run(['--html', '-'], undefined, `int x, *p, *q;\n${'\n'.repeat(kLines - 3)}p = &x;\nq = p;\n`));
});
after(async () => browser?.close());

// In the page: the line drawn at the middle of the band that marks the
// line a link led to, and whether the band is inside the window.
const markedLine = (lineAt) => {
  const mark = document.querySelector('#source .line-mark');
  const box = mark.getBoundingClientRect();
  return { line: lineAt(box.top + box.height / 2), named: Number(mark.dataset.line),
           onScreen: box.top >= 0 && box.bottom <= innerHeight };
};
// Whether the element is inside the window and the one drawn at its centre.
const onTop = (el) => {
  const box = el.getBoundingClientRect();
  return box.top >= 0 && box.bottom <= innerHeight &&
    document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2) === el;
};
const frame = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));

test('each #L anchor, the first line to the last, shows its own line on the screen', async () => {
  const { page, problems } = await open(browser.context, url);
  for (const n of [kLines, 2, 450_000, 798_894, 866_439, kLines - 1, 1]) {
    await page.evaluate((n) => (location.hash = `L${n}`), n);
    await frame(page);
    assert.deepEqual(await inPage(page, markedLine, lineAt), { line: n, named: n, onScreen: true }, `line ${n}`);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test('End reaches the last line; a place past the limit is pinned by the address, clicked and tabbed to', async () => {
  const { page, problems } = await open(browser.context, url);
  await page.keyboard.press('End');
  await frame(page);
  const q = page.locator(placeOf('q'));
  assert.equal(await q.evaluate(onTop), true);
  await q.click();
  assert.equal(await page.textContent('#class-text'), '{ p  , &x  , q }');
  await page.keyboard.press('Escape');

  await page.evaluate(() => (scrollTo(0, 0), (location.hash = 'path=p')));
  await frame(page);
  const p = page.locator(placeOf('p')).first();
  assert.equal(await p.evaluate((el) => el === document.activeElement), true);
  assert.equal(await p.evaluate(onTop), true);
  for (const next of ['&x', 'q']) {
    await page.keyboard.press('Tab');
    await frame(page);
    assert.equal(await page.evaluate(() => document.activeElement.dataset.path), next);
  }
  assert.equal(await q.evaluate(onTop), true);
  assert.deepEqual(problems, []);
  await page.close();
});
