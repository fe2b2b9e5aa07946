// Untrusted input: a source and a file name made of markup, comment openers,
// quotes, NUL bytes, invalid UTF-8 and line separators show as text and run
// nothing; the page asks for nothing over the network, lets only its own
// style and script run, and keeps its embedded data free of markup.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launch, open, run, shownLines as pageLines, writePage } from './page_helpers.mjs';

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

const hostileLines = [
  Buffer.from('/* </script><script>window.pwned = 1</script> <!-- <img src=x onerror="window.pwned = 2"> */'),
  Buffer.from('int x, y, *p;'),
  Buffer.from('p = &x; /* " \' & < > ]]> */'),
  Buffer.from('x = y; </script><script>alert(1)</script>'),
  Buffer.concat([
    Buffer.from('y = x;\u0000'), Buffer.from([0xff, 0xfe, 0xc3, 0x28]), Buffer.from(' \u2028 \u2029 \u00e9\t*/'),
  ]),
  Buffer.from("<!-- --> <style>html{display:none}</style> x = '\"';"),
];
// What each line shows: the bytes that are not UTF-8 and the NUL as \xHH, the rest as it is.
const shownLines = [
  hostileLines[0].toString(), hostileLines[1].toString(), hostileLines[2].toString(), hostileLines[3].toString(),
  'y = x;\\x00\\xFF\\xFE\\xC3( \u2028 \u2029 \u00e9\t*/', hostileLines[5].toString(),
];
const hostileName = `<img src=x onerror=alert(1)>'"\u2028<script>alert(2)<\u2215script> -->.c`;

test('a hostile source and file name show as text and run nothing', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'aliasclasses-hostile-'));
  try {
    writeFileSync(join(dir, hostileName), Buffer.concat(hostileLines.flatMap((l) => [l, Buffer.from('\n')])));
    const html = run(['--html', hostileName], dir);
    const { page, problems } = await open(browser.context, writePage(html));
    assert.equal(await page.evaluate(() => window.pwned), undefined);
    assert.equal(await page.$$eval('img', (els) => els.length), 0);
    // The page's one script, and its four blocks of data.
    assert.deepEqual(await page.$$eval('script', (els) => els.map((e) => e.type)),
                     ['application/json', 'application/json', 'application/json', 'application/json', '']);
    assert.equal(await page.$$eval('style', (els) => els.length), 1);
    assert.equal(await page.isVisible('#source'), true);
    assert.deepEqual(await pageLines(page), shownLines);
    assert.equal(await page.textContent('#file'), hostileName);
    assert.ok((await page.title()).startsWith(hostileName));
    // The data reads back: the file name, and the paths the sides name.
    await page.click('#source [data-path="p"]');
    assert.equal(await page.textContent('#class-text'), '{ p  , &x }');
    assert.deepEqual(problems, []);
    await page.close();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('the embedded data holds no markup; the policy admits the page\'s own style and script alone', () => {
  const html = run(['--html', '-'], undefined, hostileLines.join('\n')).toString();
  const block = (id) => html.match(new RegExp(`<script type="application/json" id="${id}">([^]*?)</script>`))[1];
  const [data, relations, joins] = ['data', 'relations', 'joins'].map((name) => block(`aliasclasses-${name}`));
  assert.doesNotMatch(data + relations + joins, /[<>&\u2028\u2029]/);
  assert.equal(JSON.parse(data).file, '-');
  assert.ok(JSON.parse(data).source.startsWith('/* </script><script>window.pwned = 1</script>'));
  const policy = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)[1];
  assert.doesNotMatch(policy, /unsafe/);
  assert.match(policy, /default-src 'none'/);
  const hash = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;
  const style = html.match(/<style>([^]*?)<\/style>/)[1];
  const script = html.match(/<script>([^]*?)<\/script>/)[1];
  assert.match(policy, new RegExp(`script-src ${hash(script).replace(/[+/]/g, '\\$&')};`));
  assert.match(policy, new RegExp(`style-src ${hash(style).replace(/[+/]/g, '\\$&')};`));
});
