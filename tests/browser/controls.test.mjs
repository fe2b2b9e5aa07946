// Characters that hide or reorder text: bidirectional controls show as
// \uHHHH in the source, the warnings' titles and the panel, each with its
// warning; C1 controls show as \xHH, as the C0 ones do; a carriage return
// that ends a line shows as nothing.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, open, run, shownLines, writePage } from './page_helpers.mjs';

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

const pageOf = (bytes) => writePage(run(['--html', '-'], undefined, Buffer.from(bytes, 'latin1')));
// Every text the page shows or offers on hover, in the source, the panel and the titles.
const pageText = (page) => page.evaluate(() =>
  document.body.innerText + [...document.querySelectorAll('[title]')].map((e) => e.title).join('\n'));
const warnings = (page) => page.$$eval('#warning-list li', (els) => els.map((e) => e.textContent));

const controls = [
  ['\u202A', 0x202a], ['\u202B', 0x202b], ['\u202C', 0x202c], ['\u202D', 0x202d], ['\u202E', 0x202e],
  ['\u2066', 0x2066], ['\u2067', 0x2067], ['\u2068', 0x2068], ['\u2069', 0x2069],
  ['\u200E', 0x200e], ['\u200F', 0x200f], ['\u061C', 0x061c],
];
const utf8 = (text) => Buffer.from(text, 'utf8').toString('latin1');
const hex4 = (code) => code.toString(16).toUpperCase().padStart(4, '0');

test('a right-to-left override does not reverse the assignment after it, and is warned of', async () => {
  const { page, problems } = await open(browser.context, pageOf(utf8('int x,*p,*q;\np = &x; \u202E q = p;\n')));
  assert.deepEqual(await shownLines(page), ['int x,*p,*q;', 'p = &x; \\u202E q = p;']);
  const listed = await warnings(page);
  assert.ok(listed.includes('2:9: bidirectional control character U+202E RIGHT-TO-LEFT OVERRIDE: the text ' +
                            'after it may be shown in another order than it is read in'), listed.join('\n'));
  assert.ok(listed.includes("2:9: no token takes '\\u202E': those bytes are skipped"), listed.join('\n'));
  assert.doesNotMatch(await pageText(page), /\u202E/);
  assert.deepEqual(problems, []);
  await page.close();
});

test('every bidirectional control shows as its escape, in comments too, with a warning at each', async () => {
  const line = controls.map(([ch]) => ch).join(' ');
  const { page, problems } = await open(browser.context, pageOf(utf8(`/* ${line} */ x = y;\n`)));
  assert.deepEqual(await shownLines(page), [`/* ${controls.map(([, c]) => `\\u${hex4(c)}`).join(' ')} */ x = y;`]);
  // The names x and y are never declared, which is told too.
  const listed = (await warnings(page)).filter((w) => w.includes('bidirectional'));
  assert.deepEqual(listed.map((w) => w.match(/U\+[0-9A-F]{4}/)?.[0]), controls.map(([, c]) => `U+${hex4(c)}`));
  // Columns count bytes: each control but U+061C takes three.
  assert.deepEqual(listed.map((w) => Number(w.split(':')[1])), controls.map((_, k) => 4 + 4 * k));
  assert.doesNotMatch(await pageText(page), /[\u202A-\u202E\u2066-\u2069\u200E\u200F\u061C]/);
  assert.deepEqual(problems, []);
  await page.close();
});

test('C1 controls show as \\xHH in the source and the warnings; CR before LF shows as nothing', async () => {
  const c1 = '\u0080\u0085\u009F';
  const text = `int x, y;\r\nx = y;${c1}\r\ny = x;\rx = y;\r\n`;
  const { page, problems } = await open(browser.context, pageOf(utf8(text)));
  assert.deepEqual(await shownLines(page), ['int x, y;', 'x = y;\\x80\\x85\\x9F', 'y = x;\\x0Dx = y;']);
  assert.deepEqual(await warnings(page), ["2:7: no token takes '\\x80\\x85\\x9F': those bytes are skipped"]);
  assert.doesNotMatch(await pageText(page), /[\u0080-\u009F\r]/);
  assert.deepEqual(problems, []);
  await page.close();
});
