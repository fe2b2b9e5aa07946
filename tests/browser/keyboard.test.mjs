// Keys and looks: Tab reaches every path in order with a visible focus,
// Enter pins, Shift+Enter explains, Escape unpins; colours follow the
// light and the dark scheme, and every class of more than one member is
// underlined as well as coloured.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { examplePage, launch, open, reportClasses } from './page_helpers.mjs';

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

const focused = (page) => page.evaluate(() => {
  const places = [...document.querySelectorAll('#source [data-path]')];
  return places.indexOf(document.activeElement);
});

test('Tab reaches every path in order; Enter pins, Shift+Enter explains, Escape unpins', async () => {
  const classes = reportClasses('typical');
  const { page, problems } = await open(browser.context, examplePage('typical'));
  const count = await page.$$eval('#source [data-path]', (els) => els.length);
  // The header's tab stops come first: the page's data to copy, then the legend.
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "Copy the page's data as JSON");
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Legend');
  for (let i = 0; i < count; ++i) {
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), i);
    assert.ok(await page.evaluate(() => {
      const s = getComputedStyle(document.activeElement);
      return s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) >= 2;
    }), `the focus on place ${i} is visible`);
  }
  // Back to the first place, which is 'p' of "p = &x;".
  for (let i = 1; i < count; ++i) await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(page), 0);
  await page.keyboard.press('Enter');
  const selected = await page.$$eval('[data-selected]', (els) => els.map((e) => e.getAttribute('data-path')));
  assert.deepEqual([...new Set(selected)], ['p', '&x', 'q']);
  assert.equal(await page.textContent('#class-text'), classes[0].text);
  await page.keyboard.press('Tab'); // '&x'
  await page.keyboard.press('Tab'); // 'q'
  await page.keyboard.press('Shift+Enter');
  assert.equal(await page.textContent('#chain p'), `'p' and 'q' are in one class: ${classes[0].text}`);
  await page.keyboard.press('Escape');
  assert.equal(await page.$$eval('[data-selected]', (els) => els.length), 0);
  assert.equal(await page.isHidden('#why'), true);
  assert.ok((await page.textContent('#class')).startsWith('Click a path'));
  assert.deepEqual(problems, []);
  await page.close();
});

test('light and dark schemes; hue and underline mark a class', async () => {
  const { page, problems } = await open(browser.context, examplePage('overview'));
  const look = () => page.evaluate(() => {
    const style = (sel) => getComputedStyle(document.querySelector(sel));
    const p = style('#source [data-path="p"]'), y = style('#source [data-path="y"]');
    return { background: style('html').backgroundColor, p: p.color, y: y.color, line: p.textDecorationLine };
  });
  await page.emulateMedia({ colorScheme: 'light' });
  const light = await look();
  await page.emulateMedia({ colorScheme: 'dark' });
  const dark = await look();
  assert.equal(light.background, 'rgb(255, 255, 255)');
  assert.notEqual(dark.background, light.background);
  assert.notEqual(dark.p, light.p);
  assert.notEqual(light.p, light.y, 'two classes, two hues');
  assert.equal(light.line, 'underline');
  assert.deepEqual(problems, []);
  await page.close();
});
