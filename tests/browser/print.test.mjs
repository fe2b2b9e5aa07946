// Printing: the source whole, each line beside its number, its marks, and
// then the classes as the report lists them; the printed lines carry no
// links, which a PDF makes annotations of at a cost that grows faster than
// the lines (bench/print.mjs times the printing).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { spawnSync } from 'node:child_process';
import { binary, launch, open, run, writePage } from './page_helpers.mjs';

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

// 100 KB in 2,500 lines, with warnings, and classes of one and of many paths.
const kLines = 2500;
const source = Array.from({ length: kLines }, (_, i) =>
  i % 100 === 99 ? `${'/* ... */ '.repeat(3)}*nowhere${i} = z;` : `int x${i}, *p${i}; p${i} = &x${i}; q${i % 7} = p${i};`)
  .join('\n') + '\n';

test('a printed page holds every line, its number and marks, then every class, and no link per line', async () => {
  assert.ok(source.length > 100_000);
  const html = run(['--html', '-'], undefined, source);
  const { page, problems } = await open(browser.context, writePage(html));
  const pdf = (await page.pdf()).toString('latin1');
  // One link annotation a line made the printing's time grow with the square of the lines.
  assert.equal((pdf.match(/\/Subtype\s*\/Link/g) ?? []).length, 0);
  const pages = (pdf.match(/\/Type\s*\/Page\b/g) ?? []).length;
  assert.ok(pages >= kLines / 60 && pages <= kLines / 30, `${pages} pages`);

  // What was printed, as the print media shows it.
  await page.emulateMedia({ media: 'print' });
  // The media's change reaches the page with its next frame.
  await page.waitForSelector('#printed-classes', { state: 'attached' });
  const printed = await page.evaluate(() => ({
    numbers: [...document.querySelectorAll('#source .gutter')].map((g) => g.textContent).join(''),
    lines: [...document.querySelectorAll('#source .code')].map((c) => c.textContent).join(''),
    marked: document.querySelectorAll('#source .code [data-path][class^="c"]').length,
    links: document.querySelectorAll('#source a').length,
    classes: [...document.querySelectorAll('#printed-classes li')].map((li) => li.textContent),
    shown: getComputedStyle(document.getElementById('printed-classes')).display,
  }));
  assert.equal(printed.numbers, Array.from({ length: kLines }, (_, i) => `${i + 1}\n`).join(''));
  assert.equal(printed.lines, source);
  assert.equal(printed.links, 0);
  assert.ok(printed.marked >= 2 * kLines, `${printed.marked} marked places`);
  const reported = String(run(['-'], undefined, source)).split('\n').filter((l) => l.startsWith(' { ')).map((l) => l.trim());
  assert.deepEqual([...printed.classes].sort(), [...reported].sort());
  assert.equal(printed.shown, 'block');
  // Back on the screen: the lines on it, their numbers links again, and no list of classes.
  await page.emulateMedia({ media: 'screen' });
  await page.waitForSelector('#printed-classes', { state: 'detached' });
  assert.ok(await page.$$eval('#source .chunk', (c) => c.length) < 5);
  assert.ok(await page.$$eval('#source .gutter a', (a) => a.length) > 0);
  assert.equal(await page.$('#printed-classes'), null);
  assert.deepEqual(problems, []);
  await page.close();
});

// A box out of the flow made the printing's time per page grow with the
// document; the marks of warnings are printed in the lines' flow instead,
// each still on its own line, between the line's number and its text.
test('a printed warning mark stands on its line between the number and the text, in the flow', async () => {
  const warned = new Set(String(spawnSync(binary, ['-W', '-'], { input: source }).stderr)
    .split('\n').map((l) => Number(l.split(':')[1])).filter((n) => n > 0));
  const html = run(['--html', '-'], undefined, source);
  const { page, problems } = await open(browser.context, writePage(html));
  await page.emulateMedia({ media: 'print' });
  await page.waitForSelector('#printed-classes', { state: 'attached' });
  const marks = await page.evaluate(() => [...document.querySelectorAll('#source .warn')].map((w) => {
    const code = w.closest('.code'), gutter = code.parentElement.querySelector('.gutter');
    const line = Number(w.dataset.line), first = Number(code.parentElement.dataset.first);
    const mark = getComputedStyle(w, '::before').content;
    // The mark's triangle is its ::before; the range of the character after it gives the text's start.
    const range = document.createRange();
    const next = w.nextSibling.nodeType === Node.TEXT_NODE ? w.nextSibling : w.nextSibling.firstChild;
    range.setStart(next, 0);
    range.setEnd(next, 1);
    const text = range.getBoundingClientRect(), box = w.getBoundingClientRect();
    const lineHeight = parseFloat(getComputedStyle(code).lineHeight);
    return {
      line, mark, position: getComputedStyle(w).position, width: box.width,
      onItsLine: Math.floor((text.top + text.height / 2 - code.getBoundingClientRect().top) / lineHeight) + first,
      // A mark that made its line taller would move the lines after it off their numbers.
      lastLineTops: [code, gutter].map((pre) => {
        const walker = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
        let last = null;
        while (walker.nextNode()) if (walker.currentNode.data.trim()) last = walker.currentNode;
        const end = last.data.trimEnd().length, at = document.createRange();
        at.setStart(last, end - 1);
        at.setEnd(last, end);
        return at.getBoundingClientRect().top;
      }),
      triangleLeft: box.left + parseFloat(getComputedStyle(w, '::before').marginLeft),
      numbersRight: gutter.getBoundingClientRect().right - parseFloat(getComputedStyle(gutter).paddingRight), textLeft: text.left,
    };
  }));
  assert.deepEqual(marks.map((m) => m.line).sort((a, b) => a - b), [...warned].sort((a, b) => a - b));
  for (const m of marks) {
    assert.equal(m.mark, '"\u25B2"', `line ${m.line}`);
    assert.equal(m.position, 'static', `line ${m.line}`);
    assert.equal(m.width, 0, `line ${m.line}: the mark moves no text`);
    assert.equal(m.onItsLine, m.line);
    assert.equal(m.lastLineTops[0], m.lastLineTops[1], `line ${m.line}: its block's last line beside its number`);
    assert.ok(m.triangleLeft < m.textLeft && m.triangleLeft >= m.numbersRight,
              `line ${m.line}: the mark at ${m.triangleLeft}, the numbers end at ${m.numbersRight}, the text at ${m.textLeft}`);
  }
  assert.deepEqual(problems, []);
  await page.close();
});
