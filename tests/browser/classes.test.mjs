// On every example: hovering and clicking each path marks exactly the
// places of its class as the plain report groups it; the panel names the
// class as the report's line does and lists the steps between classes that
// --dot draws, and following a step pins the class it leads to.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  examplePage, exampleNames, inPage, launch, open, placedPaths, placeOf, placePositions, reportClasses, run,
  writePage,
} from './page_helpers.mjs';

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

// The edges of --dot: [from class, to class, label], classes numbered in report order.
function dotEdges(name) {
  const edges = [];
  for (const m of run(['--dot', `${name}.c`], process.env.ALIASCLASSES_EXAMPLES).toString()
    .matchAll(/^ {2}c(\d+) -> c(\d+) \[label="(.*)"\];$/gm)) {
    edges.push([Number(m[1]), Number(m[2]), m[3]]);
  }
  return edges;
}

// For each place on the page, whether it carries `attribute` (or, with a dot, the class).
const marked = (page, what) =>
  page.$$eval('#source [data-path]', (els, what) =>
    els.map((e) => (what.startsWith('.') ? e.classList.contains(what.slice(1)) : e.hasAttribute(what))), what);

for (const name of exampleNames()) {
  test(`${name}: each path pins its class, the panel shows its relations`, async () => {
    const classes = reportClasses(name);
    const edges = dotEdges(name);
    const { page, problems } = await open(browser.context, examplePage(name));
    const placed = await page.$$eval('#source [data-path]', (els) => els.map((e) => e.getAttribute('data-path')));
    for (const path of await placedPaths(page)) {
      const k = classes.findIndex((c) => c.members.includes(path));
      assert.ok(k >= 0, `${path} is in a class of the report`);
      const members = new Set(classes[k].members);
      const expected = placed.map((p) => members.has(p));

      await page.hover(placeOf(path));
      assert.deepEqual(await marked(page, '.hover'), expected, `hover on ${path}`);
      await page.click(placeOf(path));
      assert.deepEqual(await marked(page, 'data-selected'), expected, `click on ${path}`);

      assert.equal(await page.textContent('#class-text'), classes[k].text);
      assert.deepEqual(await page.$$eval('#members li', (els) => els.map((e) => e.textContent)), classes[k].members);
      const steps = (id) => page.$$eval(`#${id} li`, (els) =>
        els.map((e) => [Number(e.getAttribute('data-class')), e.querySelector('.label').textContent]));
      assert.deepEqual(await steps('steps-from'), edges.filter((e) => e[0] === k).map((e) => [e[1], e[2]]));
      assert.deepEqual(await steps('steps-into'), edges.filter((e) => e[1] === k).map((e) => [e[0], e[2]]));
      // Only a class of more than one member is coloured.
      assert.equal(await page.$eval(placeOf(path), (e) => e.hasAttribute('class') &&
                                    e.className !== 'hover'), classes[k].members.length > 1);
    }
    // A step leads to the class that --dot's edge leads to.
    for (const [from, to] of edges.slice(0, 3)) {
      const path = classes[from].members.find((m) => placed.includes(m));
      if (!path) continue;
      await page.click(placeOf(path));
      await page.click(`#steps-from li[data-class="${to}"] a.class-text`);
      assert.equal(await page.textContent('#class-text'), classes[to].text);
    }
    // A click on empty space (the page's title) unpins.
    await page.click('header h1');
    assert.equal(await page.$$eval('[data-selected]', (els) => els.length), 0);
    assert.equal(await page.$('#class-text'), null);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

// Every assignment side that names a path has its place, at the side's
// line and column; no other place is there.
for (const name of exampleNames()) {
  test(`${name}: a place at every side that names a path, and at no other position`, async () => {
    const doc = JSON.parse(run(['--json', `${name}.c`], process.env.ALIASCLASSES_EXAMPLES).toString());
    const sides = doc.assignments.flatMap((a) => [a.left, a.right]).filter((s) => s.path !== null)
      .map((s) => [s.line, s.column, doc.paths[s.path].text])
      .sort((x, y) => x[0] - y[0] || x[1] - y[1]);
    const { page, problems } = await open(browser.context, examplePage(name));
    assert.deepEqual(await inPage(page, placePositions), sides);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test('the class list puts the largest first and the filter finds a path by its text', async () => {
  const classes = reportClasses('full_program');
  const { page, problems } = await open(browser.context, examplePage('full_program'));
  const sizes = await page.$$eval('#class-list li', (els) =>
    els.map((e) => Number(e.querySelector('.size').textContent.split(' ')[0])));
  assert.equal(sizes.length, classes.length);
  assert.deepEqual(sizes, classes.map((c) => c.members.length).sort((a, b) => b - a));
  // Clicking a class of the list pins it.
  await page.click('#class-list li:first-child a.class-text');
  const largest = classes.reduce((best, c) => (c.members.length > best.members.length ? c : best));
  assert.equal(await page.textContent('#class-text'), largest.text);

  const target = classes.find((c) => c.members.length > 1).members.at(-1);
  await page.fill('#filter', target);
  const found = await page.$$eval('#class-list li a.path', (els) => els.map((e) => e.textContent));
  assert.equal(found[0], target);
  assert.ok(found.every((p) => p.includes(target)));
  await page.click('#class-list li:first-child a.path');
  assert.equal(await page.textContent('#class-text'), classes.find((c) => c.members.includes(target)).text);
  await page.fill('#filter', 'no such path text');
  assert.equal(await page.textContent('#class-list'), 'No path holds that text.');
  await page.fill('#filter', '');
  assert.equal(await page.$$eval('#class-list li', (els) => els.length), classes.length);
  assert.deepEqual(problems, []);
  await page.close();
});

// The classes of more than one path take the marks in order of size,
// largest first, those of one size in report order; a class of one path
// takes none. {c, d, e} is the largest, then {a, b} and {f, g}; {h} is alone.
test('the classes take their marks by size', async () => {
  const source = 'int a, b, c, d, e, f, g, h, x, y;\na = b;\nc = d;\nc = e;\nf = g;\nh = x*y;\n';
  const { page, problems } = await open(browser.context, writePage(run(['--html', '-'], undefined, source)));
  const marks = await page.$$eval('#source [data-path]', (els) => els.map((e) => [e.dataset.path, e.className]));
  assert.deepEqual(marks, [['a', 'c1'], ['b', 'c1'], ['c', 'c0'], ['d', 'c0'], ['c', 'c0'], ['e', 'c0'],
                           ['f', 'c2'], ['g', 'c2'], ['h', '']]);
  assert.deepEqual(problems, []);
  await page.close();
});
