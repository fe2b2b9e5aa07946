// The source is drawn a screen at a time: the page holds the blocks of
// lines on screen and one on either side, whatever the input's size; a
// scroll, a link to a line, Tab from the last place drawn and printing
// draw what they need, each line where its number says.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { inPage, launch, lineAt, open, placePositions, run, writePage } from './page_helpers.mjs';

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

// 6000 lines, each an assignment of its own names: line n is "pN = &xN;".
const count = 6000;
const text = `int ${Array.from({ length: count - 1 }, (_, i) => `x${i + 2}, *p${i + 2}`).join(', ')};\n` +
             Array.from({ length: count - 1 }, (_, i) => `p${i + 2} = &x${i + 2};\n`).join('');
let url;
before(() => (url = writePage(run(['--html', '-'], undefined, text))));

const drawnBlocks = (page) => page.$$eval('#source .chunk', (els) => els.map((e) => Number(e.dataset.first)));
// Each drawn place whose line and column are not those its text names.
const misplaced = async (page) => (await inPage(page, placePositions))
  .filter(([line, column, path]) => path !== (column === 1 ? `p${line}` : column === `p${line} = `.length + 1 ? `&x${line}` : ''));

test('the page holds the blocks on screen and their neighbours, each line where its number says', async () => {
  const { page, problems } = await open(browser.context, url);
  assert.deepEqual(await drawnBlocks(page), [1, 101]);
  const elements = await page.evaluate(() => document.getElementsByTagName('*').length);
  assert.ok(elements < 1500, `${elements} elements`);
  // The source is as tall as all its lines: the last one is reached by scrolling.
  await page.evaluate(() => scrollTo(0, document.body.scrollHeight));
  await page.waitForFunction(() => document.querySelector('#source .chunk[data-first="5901"]'));
  assert.deepEqual(await drawnBlocks(page), [5801, 5901]);
  assert.deepEqual(await misplaced(page), []);
  const last = await page.$('#source [data-path="&x6000"]');
  const box = await last.boundingBox();
  assert.equal(await inPage(page, lineAt, box.y + box.height / 2), 6000);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a link to a line draws its block; Tab from the last place drawn goes on to the next', async () => {
  const { page, problems } = await open(browser.context, `${url}#L3050`);
  assert.equal(await page.$eval('#source .line-mark', (e) => e.dataset.line), '3050');
  const box = await page.$eval('#source .line-mark', (e) => {
    const b = e.getBoundingClientRect();
    return b.top + b.height / 2;
  });
  assert.equal(await inPage(page, lineAt, box), 3050);
  assert.ok((await drawnBlocks(page)).includes(3001));
  // The last place of the blocks drawn, then Tab: the place after it, on the line after.
  await page.evaluate(() => {
    const places = document.querySelectorAll('#source [data-path]');
    places[places.length - 1].focus();
  });
  const before = await page.evaluate(() => document.activeElement.dataset.path);
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  const line = Number(before.slice(2)) + 1;
  assert.equal(await page.evaluate(() => document.activeElement.dataset.path), `&x${line}`);
  await page.keyboard.press('Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.path), `p${line}`);
  assert.deepEqual(await misplaced(page), []);
  assert.deepEqual(problems, []);
  await page.close();
});

test('printing draws every block in order; the screen then draws its own again', async () => {
  const { page, problems } = await open(browser.context, url);
  await page.emulateMedia({ media: 'print' });
  await page.waitForSelector('#source.printing', { state: 'attached' });
  await page.waitForFunction(() => document.querySelectorAll('#source .chunk').length > 2);
  const blocks = await drawnBlocks(page);
  assert.deepEqual(blocks, Array.from({ length: count / 100 }, (_, i) => i * 100 + 1));
  assert.equal(await page.$$eval('#source [data-path]', (els) => els.length), 2 * (count - 1));
  await page.emulateMedia({ media: 'screen' });
  await page.waitForFunction(() => document.querySelectorAll('#source .chunk').length === 2);
  assert.deepEqual(await drawnBlocks(page), [1, 101]);
  assert.deepEqual(problems, []);
  await page.close();
});
