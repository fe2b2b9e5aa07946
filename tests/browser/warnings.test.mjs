// Warnings: each line that -W names has a mark in the margin whose title
// (what a hover shows) holds that line's warnings, and the panel lists
// them all, each a link that marks its line.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import { binary, examplePage, exampleNames, inPage, launch, lineAt, open } from './page_helpers.mjs';

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

// The -W lines, without the file name: [line, "LINE:COL: warning: MESSAGE"].
function warnings(name) {
  const err = execFileSync('sh', ['-c', `"$0" -W "$1" 2>&1 >/dev/null`, binary, `${name}.c`],
                           { cwd: process.env.ALIASCLASSES_EXAMPLES }).toString();
  return err.split('\n').filter((l) => l).map((l) => {
    const rest = l.slice(`${name}.c:`.length);
    return [Number(rest.split(':')[0]), rest];
  });
}

for (const name of exampleNames()) {
  test(`${name}: the warnings of -W, in the margin and in the panel`, async () => {
    const expected = warnings(name);
    const { page, problems } = await open(browser.context, examplePage(name));
    // Each mark: the line its data names, the line it stands on, its title.
    const margin = await inPage(page, (lineAt) => [...document.querySelectorAll('#source .warn')].map((mark) => {
      const box = mark.getBoundingClientRect();
      return [Number(mark.dataset.line), lineAt(box.top + box.height / 2), mark.title];
    }), lineAt);
    const byLine = new Map();
    for (const [line, text] of expected) byLine.set(line, [...(byLine.get(line) || []), text]);
    assert.deepEqual(margin, [...byLine].map(([line, texts]) => [line, line, texts.join('\n')]));

    const listed = await page.$$eval('#warning-list li', (els) => els.map((e) => e.textContent));
    assert.deepEqual(listed, expected.map(([, text]) => text.replace(': warning: ', ': ')));
    // Each with its kind, as the JSON document names it.
    const kinds = await page.$$eval('#warning-list li', (els) => els.map((e) => e.dataset.kind));
    const json = JSON.parse(execFileSync(binary, ['--json', `${name}.c`], { cwd: process.env.ALIASCLASSES_EXAMPLES }));
    assert.deepEqual(kinds, json.warnings.map((w) => w.kind));
    assert.match(await page.textContent('#summary'), new RegExp(`; ${expected.length} warnings?$`));
    if (expected.length) {
      const last = expected.at(-1)[0];
      await page.click('#warning-list li:last-child a');
      assert.equal(await page.$eval('#source .line-mark', (e) => e.dataset.line), String(last));
      // The mark shows its messages on hover: it is where the pointer lands.
      const mark = await page.$(`#source .warn[data-line="${last}"]`);
      const box = await mark.boundingBox();
      assert.ok(box.width > 0 && box.height > 0);
      await mark.hover();
      const under = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      assert.equal(await page.evaluate(({ x, y }) => document.elementFromPoint(x, y).className, under), 'warn');
    } else {
      assert.equal(await page.$('#warning-list li'), null);
      assert.equal(await page.$eval('#warning-list ~ .hint', (e) => e.textContent), 'None.');
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
}
