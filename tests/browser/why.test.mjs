// Shift-click: with one path's class pinned, a second path shows the chain
// of joins that --explain A,B gives, line for line, and each join's link
// marks the line of the assignment the join goes back to.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { examplePage, exampleNames, inPage, launch, lineAt, open, placedPaths, placeOf, run } from './page_helpers.mjs';

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

const dir = process.env.ALIASCLASSES_EXAMPLES;
const explain = (name, a, b) =>
  run(['--explain', `${a},${b}`, `${name}.c`], dir).toString().split('\n').filter((l) => l).map((l) => l.trim());

// The line of the assignment each join goes back to, from the JSON document.
function assignmentLines(name) {
  const doc = JSON.parse(run(['--json', `${name}.c`], dir).toString());
  return doc.joins.map((j) => {
    while (j.cause === 'carried') j = doc.joins[j.from];
    return doc.assignments[j.assignment].line;
  });
}

const panelLines = (page) => page.$$eval('#chain p, #chain li', (els) => els.map((e) => e.textContent));

// In the page, for every path A that has a place: click it, then shift-click
// every path B that has a place and every member of A's class in the panel
// (which reaches the members no side names, and so the carried joins); for
// each, the panel's lines and, for every join link, the lines marked after
// a click on it. The clicks are dispatched as events, each through the
// page's own handlers; the test of the real mouse and keys is elsewhere.
function everyPair(paths, lineAt) {
  const click = (el, shiftKey) =>
    el.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, shiftKey }));
  const places = [...document.querySelectorAll('#source [data-path]')];
  const place = (p) => places.find((e) => e.getAttribute('data-path') === p);
  const lines = () => [...document.querySelectorAll('#chain p, #chain li')].map((e) => e.textContent);
  // The line marked, as its data says and as its place on the screen shows.
  const marked = () => [...document.querySelectorAll('#source .line-mark')].map((m) => {
    const box = m.getBoundingClientRect();
    return [Number(m.dataset.line), lineAt(box.top + box.height / 2)];
  });
  const out = [];
  const record = (a, b) => {
    const links = [...document.querySelectorAll('#chain a.join')].map((link) => {
      click(link, false);
      return [Number(link.textContent.split(' ')[1]) - 1, marked()];
    });
    out.push({ a, b, lines: lines(), links });
  };
  for (const a of paths) {
    click(place(a), false);
    for (const b of paths) click(place(b), true), record(a, b);
    for (const m of document.querySelectorAll('#members a')) click(m, true), record(a, m.textContent);
  }
  return out;
}

for (const name of exampleNames()) {
  test(`${name}: the chain between any two paths is the one --explain gives`, async () => {
    const { page, problems } = await open(browser.context, examplePage(name));
    const lines = assignmentLines(name);
    const results = await inPage(page, everyPair, await placedPaths(page), lineAt);
    for (const { a, b, lines: shown, links } of results) {
      assert.deepEqual(shown, explain(name, a, b), `${a} to ${b}`);
      for (const [join, marked] of links) {
        assert.deepEqual(marked, [[lines[join], lines[join]]], `${a} to ${b}: join ${join + 1}`);
      }
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test('with the mouse: click pins, shift-click explains and keeps the class pinned', async () => {
  const { page, problems } = await open(browser.context, examplePage('two_levels'));
  await page.click(placeOf('p'));
  await page.click(placeOf('q'), { modifiers: ['Shift'] });
  assert.deepEqual(await panelLines(page), explain('two_levels', 'p', 'q'));
  assert.ok((await panelLines(page)).some((l) => l.includes('carried from join')));
  assert.equal(await page.textContent('#class-text'), '{ p  , q  , &x  , &y }');
  // A shift-click selects no text.
  assert.equal(await page.evaluate(() => String(getSelection())), '');
  await page.click('#chain a.join');
  assert.equal(await page.$eval('#source .line-mark', (e) => e.dataset.line), '7');
  await page.keyboard.press('Escape');
  assert.equal(await page.isHidden('#why'), true);
  assert.deepEqual(problems, []);
  await page.close();
});
