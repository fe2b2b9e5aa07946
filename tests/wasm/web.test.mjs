// The page of build/web in Chromium, served as any static server would:
// the report of the program in the box, as the command gives it, follows
// the typing; the other outputs are there; nothing but its own files is
// requested and the page's policy lets nothing else run.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import test from 'node:test';

import { launch } from '../browser/page_helpers.mjs';

const web = process.env.ALIASCLASSES_WEB;
const tool = process.env.ALIASCLASSES_BINARY;
const types = { '.html': 'text/html', '.css': 'text/css', '.mjs': 'text/javascript', '.wasm': 'application/wasm' };

const server = http.createServer((request, response) => {
  const file = path.join(web, path.basename(new URL(request.url, 'http://x').pathname) || 'index.html');
  if (!fs.existsSync(file)) return response.writeHead(404).end();
  response.writeHead(200, { 'content-type': types[path.extname(file)] ?? 'application/octet-stream' });
  response.end(fs.readFileSync(file));
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

const native = (args, input) => execFileSync(tool, args, { input }).toString();

test('the page shows the outputs of what is typed, as the command gives them', async () => {
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    const requests = [];
    const problems = [];
    page.on('request', (r) => requests.push(r.url()));
    page.on('console', (m) => m.type() === 'error' && problems.push(m.text()));
    page.on('pageerror', (e) => problems.push(String(e)));
    await page.goto(`${origin}/index.html`);
    const output = page.locator('#output');
    const shown = async () => (await output.textContent()).replace(/\n?$/, '\n');

    const first = await page.locator('#source').inputValue();
    await page.waitForFunction(() => !document.getElementById('output').textContent.startsWith('Loading'));
    assert.equal(await shown(), native(['-'], first));

    await page.locator('#source').fill('');
    await page.locator('#source').pressSequentially('int x, y, *p; p = &x; p = &y;');
    assert.equal(await shown(), native(['-'], 'int x, y, *p; p = &x; p = &y;'));
    assert.match(await output.textContent(), /\{ p {2}, &x {2}, &y \}/);

    await page.locator('#what').selectOption('json');
    const json = JSON.parse(await output.textContent());
    assert.equal(json.file, 'input.c');
    assert.deepEqual(json, JSON.parse(native(['--json', '-'], 'int x, y, *p; p = &x; p = &y;').replace('"-"', '"input.c"')));

    assert.deepEqual(problems, []);
    assert.ok(requests.every((url) => url.startsWith(`${origin}/`)), requests.join(' '));
    assert.deepEqual(requests.map((url) => path.basename(url)).sort(),
                     ['aliasclasses.wasm', 'analyser.mjs', 'index.html', 'page.css', 'page.mjs']);
  } finally {
    await browser.close();
    server.close();
  }
});
