// A page that explains itself: the legend, the address that keeps the
// selection, the chain numbered in the source, n and p through the pinned
// class, the class list's mark of it, the member each step comes from, the
// filter's count and Enter, the drawer at 400 px, print, copying as JSON,
// Ctrl+F, and colours that can be read and told apart.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { examplePage, launch, open, placeOf, run, writePage } from './page_helpers.mjs';

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

const pageOf = (text) => writePage(run(['--html', '-'], undefined, text));
const steps = (page) => page.$$eval('#source [data-step]', (els) => els.map((e) => [e.dataset.path, e.dataset.step]));

test('the legend is open on a first visit, says what the marks mean, and stays folded once folded', async () => {
  const url = examplePage('overview');
  const { page, problems } = await open(browser.context, url);
  assert.equal(await page.isVisible('#legend ul'), true);
  const text = await page.textContent('#legend');
  for (const term of ['A class is a set of access paths', 'Pin a class', 'why (shift-click', 'underline', '\u25B2',
                      'Representative', 'join N', 'Carried along', 'n and p'])
    assert.ok(text.includes(term), term);
  // The header's tab stops: the data to copy, then the legend, which Enter folds.
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Legend');
  // The legend's toggle event comes after the key or the click: the listener
  // is in place before `act`, then the page's handling of the event is awaited.
  const toggled = async (act) => {
    await page.evaluate(() => {
      window.legendToggled = new Promise((done) =>
        document.getElementById('legend').addEventListener('toggle', () => setTimeout(done, 0), { once: true }));
    });
    await act();
    await page.evaluate(() => window.legendToggled);
  };
  await toggled(() => page.keyboard.press('Enter'));
  assert.equal(await page.isVisible('#legend ul'), false);
  for (const open of [false, true]) {
    await page.reload();
    await page.waitForSelector('html[data-ready]', { state: 'attached' });
    assert.equal(await page.isVisible('#legend ul'), open);
    if (!open) await toggled(() => page.click('#legend summary'));
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test('the address keeps the class and the chain, a reload restores them, and a line has its own', async () => {
  const url = examplePage('overview');
  const { page, problems } = await open(browser.context, url);
  await page.click(placeOf('q'));
  assert.equal(await page.evaluate(() => location.hash), '#path=q');
  await page.click(placeOf('p'), { modifiers: ['Shift'] });
  assert.equal(await page.evaluate(() => location.hash), '#path=q&with=p');
  const chainText = await page.textContent('#chain');
  // The chain's one step, join 2, is 'q = p' at line 5: both its sides are numbered 1.
  assert.deepEqual(await steps(page), [['q', '1'], ['p', '1']]);
  await page.reload();
  await page.waitForSelector('html[data-ready]', { state: 'attached' });
  assert.equal(await page.textContent('#class-text'), '{ p  , &x  , q }');
  assert.equal(await page.textContent('#chain'), chainText);
  assert.deepEqual(await steps(page), [['q', '1'], ['p', '1']]);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.path), 'q');
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => location.hash), '');
  assert.deepEqual(await steps(page), []);
  // A line's anchor: its number in the gutter links to it, and the address marks it.
  // The address changes at once, the page follows it on the hashchange after.
  await page.click('#source .gutter a[href="#L6"]');
  await page.waitForSelector('#source .line-mark', { state: 'attached' });
  assert.equal(await page.$eval('#source .line-mark', (e) => e.dataset.line), '6');
  const shared = url.replace(/#.*/, '') + `#path=${encodeURIComponent('*q')}&with=y`;
  await page.goto(shared);
  await page.waitForSelector('html[data-ready]', { state: 'attached' });
  assert.equal(await page.textContent('#class-text'), '{ x  , *q  , y }');
  assert.match(await page.textContent('#chain p'), /^'\*q' and 'y' are in one class/);
  assert.deepEqual(problems, []);
  await page.close();
});

test('n and p go through the places of the pinned class in order, round to the start', async () => {
  const text = 'int x, *p, *q;\np = &x;\nx = x;\nq = p;\nq = q;\n';
  const { page, problems } = await open(browser.context, pageOf(text));
  await page.click(placeOf('p'));
  const focused = () => page.evaluate(() => [document.activeElement.dataset.path, document.activeElement.dataset.place]);
  const seen = [];
  for (let i = 0; i < 6; ++i) (await page.keyboard.press('n')), seen.push(await focused());
  assert.deepEqual(seen.map(([path]) => path), ['&x', 'q', 'p', 'q', 'q', 'p']);
  await page.keyboard.press('p');
  assert.deepEqual(await focused(), seen[4]);
  // In the find box n is a letter.
  await page.focus('#filter');
  await page.keyboard.press('n');
  assert.equal(await page.inputValue('#filter'), 'n');
  assert.deepEqual(problems, []);
  await page.close();
});

test('the class list marks the pinned class with its swatch; each step from it names its member', async () => {
  const { page, problems } = await open(browser.context, examplePage('overview'));
  await page.click(placeOf('q'));
  const pinned = await page.$$eval('#class-list li[aria-current="true"]', (els) => els.map((e) => e.textContent));
  assert.deepEqual(pinned, ['{ p  , &x  , q }3 paths']);
  const [swatch, place] = await page.evaluate(() => [
    getComputedStyle(document.querySelector('#class-list li.pinned .swatch')).backgroundColor,
    getComputedStyle(document.querySelector('#source [data-path="&x"]')).textDecorationColor,
  ]);
  assert.equal(swatch, place);
  assert.deepEqual(await page.$$eval('#steps-from li', (els) => els.map((e) => e.textContent)),
                   ["* \u2192 { x  , *q  , y }3 paths from '&x'"]);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the filter says how many paths match beyond those listed; Enter pins the first; Ctrl+F goes to it', async () => {
  const names = Array.from({ length: 150 }, (_, i) => `v${i}`);
  const text = `int ${names.join(', ')}, *p;\n${names.map((n) => `p = &${n};\n`).join('')}`;
  const { page, problems } = await open(browser.context, pageOf(text));
  await page.keyboard.press('Control+f');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'filter');
  // v1, v10 to v19, v100 to v149, and each with & before it.
  await page.keyboard.type('v1');
  assert.equal(await page.textContent('#filter-note'), '122 paths hold that text; the first 100 are listed.');
  assert.equal(await page.$$eval('#class-list li', (els) => els.length), 100);
  await page.keyboard.press('Enter');
  assert.equal(await page.textContent('#class h2'), 'Members (150)');
  await page.fill('#filter', '&v149');
  await page.keyboard.press('Enter');
  assert.match(await page.textContent('#class-text'), /^\{ p  , &v0  , /);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.path), '&v149');
  assert.equal(await page.textContent('#filter-note'), 'Enter pins the first.');
  assert.deepEqual(problems, []);
  await page.close();
});

test('at 400 px the panel is a drawer over the source, folded and opened by its button', async () => {
  const lines = Array.from({ length: 80 }, () => 'p = &x;\n').join('');
  const { page, problems } = await open(browser.context, pageOf(`int x, *p;\n${lines}`));
  await page.setViewportSize({ width: 400, height: 700 });
  await page.click(placeOf('p'));
  const top = () => page.$eval('#panel', (e) => e.getBoundingClientRect().top);
  assert.ok((await top()) < 700 && (await top()) > 300, `panel at ${await top()}`);
  assert.equal(await page.isVisible('#class-text'), true);
  await page.click('#panel .drawer-toggle');
  assert.ok((await top()) > 600);
  await page.click('#panel .drawer-toggle');
  assert.equal(await page.isVisible('#class-text'), true);
  assert.deepEqual(problems, []);
  await page.close();
});

test('in print the source keeps its classes\' hues, and the panel, the legend and the step numbers are left out', async () => {
  const { page, problems } = await open(browser.context, examplePage('overview'));
  await page.click(placeOf('q'));
  await page.click(placeOf('p'), { modifiers: ['Shift'] });
  await page.emulateMedia({ media: 'print', colorScheme: 'light' });
  // Printing draws the source anew when the media's change reaches the page.
  await page.waitForSelector('#source.printing', { state: 'attached' });
  assert.equal(await page.isVisible('#panel'), false);
  assert.equal(await page.isVisible('#legend'), false);
  const look = await page.$eval(placeOf('y'), (e) => [getComputedStyle(e).color, getComputedStyle(e).textDecorationLine]);
  assert.deepEqual(look, ['rgb(179, 72, 0)', 'underline']);
  assert.equal(await page.$eval(placeOf('q'), (e) => getComputedStyle(e, '::before').display), 'none');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a class, a chain and the page\'s data copy as JSON', async () => {
  const { page, problems } = await open(browser.context, examplePage('overview'));
  await page.evaluate(() => {
    window.copied = [];
    navigator.clipboard.writeText = async (text) => void window.copied.push(text);
  });
  await page.click(placeOf('q'));
  await page.click('#class button.copy');
  await page.click(placeOf('p'), { modifiers: ['Shift'] });
  await page.click('#chain button.copy');
  await page.click('header button.copy');
  const [klass, chain, data] = (await page.evaluate(() => window.copied)).map((t) => JSON.parse(t));
  assert.deepEqual(klass, { class: 1, representative: '&x', members: ['p', '&x', 'q'] });
  assert.deepEqual(chain, { from: 'q', to: 'p', sameClass: true,
                            steps: [{ from: 'q', to: 'p', join: 2, cause: "assignment 'q = p' at line 5" }] });
  assert.equal(data.file, 'overview.c');
  assert.deepEqual(data.paths.slice(0, 3), ['p', 'x', '&x']);
  assert.ok(Array.isArray(data.joins) && Array.isArray(data.relations));
  assert.equal(await page.textContent('header button.copy'), 'Copied');
  assert.deepEqual(problems, []);
  await page.close();
});

// The contrast of two colours "rgb(r, g, b)", as WCAG defines it.
function contrast(a, b) {
  const luminance = (c) => {
    const [r, g, bl] = c.match(/\d+/g).map(Number).map((v) => v / 255)
      .map((v) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => p - q);
  return (y + 0.05) / (x + 0.05);
}

test('every hue reads at 4.5:1 on its ground in both schemes; classes beyond forty are told apart by number', async () => {
  // 45 classes of two paths each: the 41st shares the mark of the first.
  const pairs = Array.from({ length: 45 }, (_, i) => [`a${i}`, `b${i}`]);
  const text = `int ${pairs.flat().join(', ')};\n${pairs.map(([a, b]) => `${a} = ${b};\n`).join('')}`;
  const { page, problems } = await open(browser.context, pageOf(text));
  for (const scheme of ['light', 'dark']) {
    await page.emulateMedia({ colorScheme: scheme });
    const colours = await page.evaluate(() => {
      const ground = getComputedStyle(document.documentElement).backgroundColor;
      return [...document.querySelectorAll('#source [data-path]')].map((e) => [getComputedStyle(e).color, ground]);
    });
    for (const [colour, ground] of colours) assert.ok(contrast(colour, ground) >= 4.5, `${scheme}: ${colour} on ${ground}`);
  }
  const sharing = await page.$$eval('#source .c0[data-path]', (els) => els.map((e) => [e.dataset.path, e.title]));
  assert.deepEqual(sharing, [['a0', 'class 1 of 45, 2 paths'], ['b0', 'class 1 of 45, 2 paths'],
                             ['a40', 'class 41 of 45, 2 paths'], ['b40', 'class 41 of 45, 2 paths']]);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a place is named by its path and class and says when it is pinned; Tab from the header reaches the source', async () => {
  const { page, problems } = await open(browser.context, pageOf(`int x, *p, *q;\n${'\n'.repeat(300)}p = &x;\nq = p;\n`));
  // The first place is 300 lines down, not drawn: Tab from the legend goes to it all the same.
  for (const key of ['Tab', 'Tab', 'Tab']) await page.keyboard.press(key);
  assert.deepEqual(await page.evaluate(() => [document.activeElement.dataset.path, document.activeElement.getAttribute('role')]),
                   ['p', 'button']);
  const named = (name, pressed) => page.getByRole('button', { name, pressed }).count();
  assert.equal(await named('p, class 1 of 2, 3 paths', false), 2);
  await page.keyboard.press('Enter');
  assert.equal(await named('p, class 1 of 2, 3 paths', true), 2);
  assert.equal(await named('&x, class 1 of 2, 3 paths', true), 1);
  await page.keyboard.press('Escape');
  assert.equal(await named('q, class 1 of 2, 3 paths', false), 1);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the panel says what its words mean where they stand, and its class list has no underline across spaces', async () => {
  const { page, problems } = await open(browser.context, examplePage('overview'));
  assert.equal(await page.$eval('#class-list a.class-text', (a) => getComputedStyle(a).textDecorationLine), 'none');
  await page.click(placeOf('q'));
  await page.click(placeOf('p'), { modifiers: ['Shift'] });
  assert.match(await page.$eval('#representative', (e) => e.parentElement.title), /stands for the class in the report/);
  assert.match(await page.textContent('#class'), /Steps from here.*Where a field or a \* of a member leads/s);
  assert.equal(await page.$eval('#chain a.join', (a) => a.title),
               'The 2nd time two classes became one; go to the assignment it comes from');
  assert.deepEqual(problems, []);
  await page.close();
});
