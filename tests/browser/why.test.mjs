// Shift-click: with one path's class pinned, a second path shows the chain
// of joins that --explain A,B gives, line for line, and each join's link
// marks the line of the assignment the join goes back to.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  examplePage, exampleNames, examples, inPage, launch, lineAt, open, placedPaths, placeOf, run, writePage,
} from './page_helpers.mjs';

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

// The pixels of two pictures of one size that differ by more than a
// smoothed edge does (a quarter of the range in some channel), read in
// `page`, a blank tab (the page's own policy loads no image).
const strongerChanges = (page, a, b) => page.evaluate(async (pictures) => {
  const pixels = await Promise.all(pictures.map(async (base64) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height), context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return context.getImageData(0, 0, image.width, image.height).data;
  }));
  let count = 0;
  for (let k = 0; k < pixels[0].length; k += 4) {
    if ([0, 1, 2].some((c) => Math.abs(pixels[0][k + c] - pixels[1][k + c]) > 64)) ++count;
  }
  return count;
}, [a.toString('base64'), b.toString('base64')]);

// The steps' numbers stand at one-letter places: the letters must stay where
// they were and show as they did, in both schemes and on a narrow screen.
for (const [colorScheme, width] of [['light', 1100], ['dark', 1100], ['light', 400]]) {
  test(`the steps' numbers neither move nor cover a one-letter place (${colorScheme}, ${width} px)`, async (t) => {
    const local = await launch({ colorScheme, viewport: { width, height: 600 }, deviceScaleFactor: 2 });
    const url = writePage(run(['--html', '-'], undefined, 'int x, *p, *q, *r;\np = &x;\nq = p;\nr = q;\n'));
    const { page, problems } = await open(local.context, `${url}#path=p`);
    t.after(() => local.close());
    const blank = await local.context.newPage();
    await page.waitForSelector('html[data-ready]', { state: 'attached' });
    // Each of the letters, from the top of its capitals to a pixel above its
    // box's foot (the ring around a place is drawn at the box's edge): where
    // it stands in the code, and its picture.
    const letters = async () => {
      const boxes = await page.$$eval('#source [data-path="q"], #source [data-path="r"]', (els) => els.map((e) => {
        const box = e.getBoundingClientRect(), code = e.closest('.code').getBoundingClientRect();
        return { x: box.left + 1, y: box.top + 3, width: box.width - 2, height: box.height - 4,
                 at: [box.left - code.left, box.top - code.top] };
      }));
      const pictures = [];
      for (const { at, ...clip } of boxes) pictures.push(await page.screenshot({ clip }));
      return { at: boxes.map((box) => box.at), pictures };
    };
    const first = await letters();
    assert.equal(first.at.length, 3);
    await page.click(placeOf('r'), { modifiers: ['Shift'] });
    const badges = await page.$$eval('#source [data-step]', (els) =>
      els.map((e) => [e.dataset.path, getComputedStyle(e, '::before').content]));
    assert.deepEqual(badges, [['q', '"1"'], ['p', '"1"'], ['r', '"2"'], ['q', '"2"']]);
    const then = await letters();
    assert.deepEqual(then.at, first.at);
    for (let k = 0; k < first.pictures.length; ++k) {
      assert.equal(await strongerChanges(blank, first.pictures[k], then.pictures[k]), 0, `letter ${k} changed`);
    }
    assert.deepEqual(problems, []);
  });
}

// The script words a chain only from the words the page's data carries:
// with each pattern that has holes made a tag of its name and its holes
// ("<step:%1|%2|%3|%4>"), the panel shows the tags, nested as the chain's
// lines put them together, and none of its own words.
test('the chain is worded by the words of the page\'s data, each hole filled in its order', async () => {
  const html = run(['--html', 'two_levels.c'], examples).toString();
  const block = /(<script type="application\/json" id="aliasclasses-data">)(.*?)(<\/script>)/s;
  const tagged = html.replace(block, (all, start, text, end) => {
    const data = JSON.parse(text);
    for (const [name, pattern] of Object.entries(data.wording)) {
      const holes = typeof pattern === 'string' ? pattern.match(/%\d/g) : null;
      if (holes) data.wording[name] = `<${name}:${holes.join('|')}>`;
    }
    return start + JSON.stringify(data).replace(/</g, '\\u003c') + end;
  });
  assert.notEqual(tagged, html);
  const { page, problems } = await open(browser.context, writePage(tagged));
  await page.click(placeOf('p'));
  await page.click(placeOf('q'), { modifiers: ['Shift'] });
  const q = (path) => `<quoted:${path}>`;
  assert.deepEqual(await panelLines(page), [
    `<oneClass:${q('p')}|${q('q')}|{ p  , q  , &x  , &y }>`,
    `<chainFrom:${q('p')}|${q('q')}>`,
    `<step:${q('p')}|${q('q')}|<join:6>|<carried:5|<relation:"*"|${q('p')}>|${q('&p')}|` +
      `<relation:"*"|${q('q')}>|${q('&q')}>>`,
    'Earlier joins they were carried from:',
    `<earlier:<join:5>|${q('pp')}|${q('qq')}|<byAssignment:<assignmentText:pp|qq>|7>|${q('&p')}|${q('&q')}>`,
  ]);
  assert.deepEqual(problems, []);
  await page.close();
});
