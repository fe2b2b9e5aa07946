// The script of the page and of the playground as ES modules: each uses no
// name it neither imports nor defines (but the browser's own), and the
// page's bundle kept in the repository is the one its modules make now.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import { Linter } from 'eslint';
import globals from 'globals';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const kBundle = 'src/outputs/html/page_script.js';
// The modules of both bundles: the page's and the playground's own; the
// build script runs in Node.
const modules = [
  ...fs.readdirSync(path.join(root, 'src/outputs/html')).filter((f) => f.endsWith('.js')).map((f) => `src/outputs/html/${f}`),
  ...fs.readdirSync(path.join(root, 'web')).filter((f) => /\.m?js$/.test(f)).map((f) => `web/${f}`),
].filter((f) => f !== kBundle);

const undefinedNames = (text, file) => new Linter().verify(text, {
  languageOptions: {
    ecmaVersion: 2022, sourceType: 'module',
    globals: file === 'web/build.mjs' ? globals.node : { ...globals.browser, ...globals.worker },
  },
  rules: { 'no-undef': 'error' },
}, file).map((m) => `${file}:${m.line}: ${m.message}`);

test('no module uses a name it neither imports nor defines', () => {
  for (const required of ['src/outputs/html/page.js', 'src/outputs/html/render.js', 'web/editor_view.js']) {
    assert.ok(modules.includes(required), `${required} is linted`);
  }
  assert.deepEqual(modules.flatMap((file) => undefinedNames(fs.readFileSync(path.join(root, file), 'utf8'), file)), []);
});

test('the check finds a name that another module defines but this one does not import', () => {
  const text = "import { showLine } from './view.js';\nexport const tab = (i) => { showLine(i); placeElement(i); };\n";
  assert.deepEqual(undefinedNames(text, 'src/outputs/html/keys.js'),
    ["src/outputs/html/keys.js:2: 'placeElement' is not defined."]);
});

test('the page\'s script in the repository is the bundle of its modules', () => {
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'page-script-')), 'page_script.js');
  execFileSync(process.execPath, ['--no-warnings', path.join(root, 'web/build.mjs'), '--page', out], { cwd: root });
  assert.ok(fs.readFileSync(out, 'utf8') === fs.readFileSync(path.join(root, kBundle), 'utf8'),
    `${kBundle} is not current: node web/build.mjs --page ${kBundle}`);
});
