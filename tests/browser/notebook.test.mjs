// What a notebook shows of a result of the Python module (_repr_html_): the
// source coloured with no script, and the --html page in a sandboxed frame,
// where its script runs. On every example, each place the static source
// marks has the text, hue and underline of the frame page's place; a click
// in the frame pins the class; nothing is fetched and nothing complains.
// Skipped where the module was not built.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { examples, exampleNames, launch, writePage } from './page_helpers.mjs';

const moduleDir = process.env.ALIASCLASSES_PYTHON_MODULE_DIR || resolve('build/python');
const python = process.env.ALIASCLASSES_PYTHON_EXECUTABLE || '/usr/bin/python3';
const built = existsSync(moduleDir) && readdirSync(moduleDir).some((f) => /^aliasclasses.*\.so$/.test(f));

// The views of the examples, each made in examples/ with the file's name.
function views() {
  const script = `
import json, sys, aliasclasses
views = {}
for name in sys.argv[1:]:
    with open(name + ".c", "rb") as f:
        views[name] = aliasclasses.analyse(f.read(), name=name + ".c")._repr_html_()
print(json.dumps(views))`;
  return JSON.parse(execFileSync(python, ['-c', script, ...exampleNames()],
    { cwd: examples, env: { ...process.env, PYTHONPATH: moduleDir }, maxBuffer: 1 << 28 }));
}

let browser;
before(async () => built && (browser = await launch()));
after(async () => browser?.close());

const marked = (root) => [...root.querySelectorAll(root.id === 'source' ? '[data-path]' : 'pre span[title]')]
  .filter((e) => root.id !== 'source' || /\bc\d+\b/.test(e.className))
  .map((e) => {
    const s = getComputedStyle(e);
    return [e.textContent, s.color, s.textDecorationStyle, s.textDecorationColor];
  });

test('the static source and the page in its frame mark the same places alike', { skip: !built && 'the Python module was not built' }, async () => {
  for (const [name, view] of Object.entries(views())) {
    const url = writePage(`<!DOCTYPE html><meta charset="utf-8"><body>${view.replace('<details>', '<details open>')}`);
    const page = await browser.context.newPage();
    const problems = [];
    page.on('request', (r) => r.url() !== url && !r.url().startsWith('about:') && problems.push(`request ${r.url()}`));
    page.on('console', (m) => m.type() === 'error' && problems.push(`console: ${m.text()}`));
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    await page.goto(url);
    const frame = page.frames().find((f) => f !== page.mainFrame());
    assert.ok(frame, name);
    await frame.waitForSelector('html[data-ready]', { state: 'attached' });

    const shown = await page.evaluate(`(${marked})(document.body)`);
    const drawn = await frame.evaluate(`(${marked})(document.getElementById('source'))`);
    assert.deepEqual(shown, drawn, name);
    if (name === 'overview') {
      assert.ok(shown.length > 0);
      await frame.click('#source [data-path="q"]');
      assert.match(await frame.textContent('#class'), /&x/);
    }
    assert.deepEqual(problems, [], name);
    await page.close();
  }
});
