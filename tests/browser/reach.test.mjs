// Long lines: every place is reachable by pointer and keyboard at any
// width and lies on the printed page; a block that holds a long line lays
// each place out as a box of its own (what keeps the browser's layout of
// one line of many places linear; bench/long_line.mjs measures it).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, open, run, writePage } from './page_helpers.mjs';

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

// The `p` of its assignment stands at column 220, far to the right.
const longLine = `int x, *p; /* ${'a'.repeat(200)} */ p = &x;\n`;
const pageOf = (text) => writePage(run(['--html', '-'], undefined, text));

// Whether the element is the one drawn at its own centre, that is, visible and on top.
const onTop = (el) => {
  const box = el.getBoundingClientRect();
  return document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2) === el;
};

for (const width of [1280, 400]) {
  test(`at ${width} px the place at the end of a long line can be clicked and tabbed to`, async () => {
    const { page, problems } = await open(browser.context, pageOf(longLine));
    await page.setViewportSize({ width, height: 700 });
    const places = await page.$$('#source [data-path]');
    assert.equal(places.length, 2);
    const far = places[0];
    assert.equal(await far.textContent(), 'p');
    await far.click({ timeout: 3000 });
    assert.equal(await page.textContent('#class-text'), '{ p  , &x }');
    await page.keyboard.press('Escape');
    // By keyboard, from the legend (the header's last tab stop): focus moves the view to the place.
    await page.focus('#legend summary');
    await page.evaluate(() => (scrollTo(0, 0), (document.querySelector('main').scrollLeft = 0)));
    assert.equal(await far.evaluate(onTop), false);
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'p');
    assert.equal(await far.evaluate(onTop), true);
    await page.keyboard.press('Enter');
    assert.equal(await page.textContent('#class-text'), '{ p  , &x }');
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test('in print a long line wraps within the page, and a block of short lines keeps its line numbers', async () => {
  const text = `int x, *p;\n${longLine}`.repeat(3) + '\n'.repeat(1000) + 'p = &x;\n';
  const { page, problems } = await open(browser.context, pageOf(text));
  await page.setViewportSize({ width: 700, height: 900 });
  await page.emulateMedia({ media: 'print' });
  await page.waitForSelector('#source.printing', { state: 'attached' });
  const width = await page.evaluate(() => document.documentElement.clientWidth);
  const boxes = await page.$$eval('#source [data-path]', (els) => els.map((e) => e.getBoundingClientRect().right));
  assert.ok(boxes.length > 0 && boxes.every((right) => right <= width), `${boxes} within ${width}`);
  const far = await page.$('#source [data-path]');
  await far.scrollIntoViewIfNeeded();
  assert.equal(await far.evaluate(onTop), true);
  const gutters = await page.$$eval('#source .gutter', (els) => els.map((e) => getComputedStyle(e).display));
  assert.deepEqual(gutters, ['none', ...Array(10).fill('block')]);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the places of a block with a long line are boxes of their own, those of short lines are not', async () => {
  const text = `int x, *p; ${'p = &x; '.repeat(2000)}\n${'\n'.repeat(1000)}p = &x;\n`;
  const { page, problems } = await open(browser.context, pageOf(text));
  // Each block as it is drawn: the first at once, the last when scrolled to.
  const display = (block) => page.$eval(`#source .chunk[data-first="${block}"]`, (c) =>
    [...new Set([...c.querySelectorAll('[data-path]')].map((e) => getComputedStyle(e).display))]);
  assert.deepEqual(await display(1), ['inline-block']);
  await page.evaluate(() => scrollTo(0, document.body.scrollHeight));
  await page.waitForSelector('#source .chunk[data-first="1001"]');
  assert.deepEqual(await display(1001), ['inline']);
  assert.deepEqual(problems, []);
  await page.close();
});
