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

// One line of 60,000 places, with a tab after comments of 1 to 5 letters, so
// that pieces hold tabs at every offset from a tab stop.
const statements = Array.from({ length: 15000 }, (_, k) => `/*${'a'.repeat(1 + (k % 5))}*/\tp = &x; q = p;`);
const hugeLine = `int x, *p, *q; ${statements.join(' ')}`;
// The column at which each character of `line` starts, tabs to stops of 8.
const columnsOf = (line) => {
  const at = new Map();
  for (let x = 0, c = 0; x < line.length; ++x) {
    at.set(c, x);
    c = line[x] === '\t' ? c + 8 - (c % 8) : c + 1;
  }
  return at;
};

test('a line of 60,000 places draws the part near the screen, each piece at its column', async () => {
  const { page, problems } = await open(browser.context, pageOf(`${hugeLine}\n`));
  const offsetAt = columnsOf(hugeLine);
  // Each drawn piece's text is the line's text from the column it is set at;
  // and each place stands at its column on the screen.
  const checkPieces = async () => {
    const pieces = await page.$$eval('#source .piece', (els) => els.map((e) => [parseFloat(e.style.left), e.textContent]));
    assert.ok(pieces.length > 0);
    for (const [column, shown] of pieces) {
      assert.ok(offsetAt.has(column), `a piece at column ${column}`);
      assert.equal(shown, hugeLine.slice(offsetAt.get(column), offsetAt.get(column) + shown.length));
    }
    const misplaced = await page.evaluate(() => {
      const code = document.querySelector('#source .code'), probe = document.createElement('span');
      probe.className = 'blank';
      probe.style.width = '1000000ch';
      code.append(probe);
      const ch = probe.getBoundingClientRect().width / 1e6, left = code.getBoundingClientRect().left;
      probe.remove();
      // A place's column: its piece's, and the columns of the text before it in the piece.
      const columnOf = (place) => {
        const piece = place.closest('.piece');
        let c = parseFloat(piece.style.left);
        const walker = document.createTreeWalker(piece, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node && !place.contains(node); node = walker.nextNode()) {
          for (const k of node.data) c = k === '\t' ? c + 8 - (c % 8) : c + 1;
        }
        return c;
      };
      return [...document.querySelectorAll('#source [data-place]')]
        .filter((p) => Math.abs((p.getBoundingClientRect().left - left) / ch - columnOf(p)) > 0.1).map((p) => p.dataset.place);
    });
    assert.deepEqual(misplaced, []);
  };
  const drawnPlaces = () => page.$$eval('#source [data-place]', (els) => els.map((e) => Number(e.dataset.place)));
  const atStart = await drawnPlaces();
  assert.ok(atStart.length > 0 && atStart.length < 2000, `${atStart.length} places drawn`);
  assert.equal(Math.min(...atStart), 0);
  await checkPieces();

  // A hover marks the drawn places of its class, no others.
  await page.hover('#source [data-path="p"]');
  const hovered = await page.$$eval('#source .hover', (els) => els.map((e) => e.dataset.path ?? e.dataset.partOf));
  assert.ok(hovered.length > 0 && hovered.length < 2000 && hovered.every((path) => ['p', 'q', '&x'].includes(path)),
            `${hovered.length} marked`);

  // Scrolled to the line's end: its last place is drawn, on screen, and clicked.
  await page.evaluate(() => new Promise((done) => {
    const main = document.querySelector('main');
    main.scrollLeft = main.scrollWidth;
    requestAnimationFrame(() => requestAnimationFrame(done));
  }));
  const atEnd = await drawnPlaces();
  assert.ok(atEnd.length < 2000, `${atEnd.length} places drawn`);
  await checkPieces();
  const last = await page.$(`#source [data-place="${Math.max(...atEnd)}"]`);
  assert.ok(hugeLine.endsWith(await last.evaluate((e) => e.closest('.piece').textContent)));
  assert.equal(await last.textContent(), 'p');
  assert.equal(await last.evaluate(onTop), true);
  await last.click();
  assert.equal(await page.textContent('#class-text'), '{ p  , &x  , q }');

  // The pieces stand in the order of the text; Tab from the last place of
  // one goes on to the first of the next.
  const order = await page.$$eval('#source .piece', (els) => els.map((e) => Number(e.dataset.piece)));
  assert.deepEqual(order, [...order].sort((a, b) => a - b));
  const [from, to] = await page.$$eval('#source .piece', (pieces) => {
    const piece = pieces[0];
    const places = piece.querySelectorAll('[data-path]');
    if (!pieces[1] || Number(pieces[1].dataset.piece) !== Number(piece.dataset.piece) + 1) return [];
    places[places.length - 1].focus();
    return [Number(places[places.length - 1].dataset.place), Number(piece.dataset.piece)];
  });
  await page.keyboard.press('Tab');
  const focused = await page.evaluate(() => [Number(document.activeElement.dataset.place),
    Number(document.activeElement.closest('.piece').dataset.piece)]);
  assert.deepEqual(focused, [from + 1, to + 1]);
  assert.equal(await page.evaluate(() => document.activeElement.getBoundingClientRect().right <= innerWidth), true);
  assert.deepEqual(problems, []);
  await page.close();
});

// Columns are counted for ASCII only: marks that combine with the letter
// before them take no room, so counting them would set the pieces after
// them too far right. Such a line is drawn whole, each place where the text
// before it ends.
test('a long line with characters beyond ASCII is drawn whole, its places after their text', async () => {
  const line = `int x, *p; /* e${'\u0301'.repeat(300)} */ p = &x; /* ${'a'.repeat(2000)} */`;
  const { page, problems } = await open(browser.context, pageOf(`${line}\n`));
  assert.equal(await page.$$eval('#source .piece', (els) => els.length), 0);
  const [shift, place] = await page.evaluate(() => {
    const p = document.querySelector('#source [data-path]');
    const code = p.closest('.code'), probe = document.createElement('span');
    probe.style.cssText = 'position: absolute; visibility: hidden; white-space: pre';
    const range = document.createRange();
    range.setStart(code, 0);
    range.setEndBefore(p);
    probe.textContent = range.toString().split('\n').pop();
    code.append(probe);
    const width = probe.getBoundingClientRect().width;
    probe.remove();
    return [p.getBoundingClientRect().left - code.getBoundingClientRect().left - width, p.textContent];
  });
  assert.equal(place, 'p');
  assert.ok(Math.abs(shift) < 1, `the place stands ${shift} px from the end of the text before it`);
  assert.deepEqual(problems, []);
  await page.close();
});
