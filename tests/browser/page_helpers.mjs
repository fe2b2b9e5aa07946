// What the browser tests share: the system's Chromium driven by
// playwright-core, pages made by running the built command, and the checks
// every page gets: no request but the page's own file, no console error.
import { execFileSync } from 'node:child_process';
import { accessSync, constants, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

export const binary = process.env.ALIASCLASSES_BINARY || resolve('build/aliasclasses');
export const examples = process.env.ALIASCLASSES_EXAMPLES || resolve('examples');

// CHROMIUM when set, else the first chromium on PATH.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  }
  throw new Error('no chromium on PATH; install it with: bash tools/deps.sh --no-install-recommends chromium');
}

// A headless Chromium with a fresh profile, in a context of its own. The
// sandbox is turned off only for root, where Chromium cannot run without.
export async function launch(options = {}) {
  const root = process.getuid?.() === 0;
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (root) args.push('--no-sandbox');
  const profile = mkdtempSync(join(tmpdir(), 'aliasclasses-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), args, headless: true, chromiumSandbox: !root,
    viewport: { width: 1280, height: 800 }, ...options,
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Runs the command, with `input` on standard input when given; returns its standard output as a Buffer.
export function run(args, cwd, input) {
  return execFileSync(binary, args, { cwd, input, maxBuffer: 1 << 30 });
}

const scratch = mkdtempSync(join(tmpdir(), 'aliasclasses-pages-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));
let pages = 0;

// The page for examples/NAME.c, made in examples/ so that it names the file as NAME.c.
export function examplePage(name) {
  return writePage(run(['--html', `${name}.c`], examples));
}
export function writePage(html) {
  const file = join(scratch, `page${pages++}.html`);
  writeFileSync(file, html);
  return pathToFileURL(file).href;
}

// Opens `url` in a new tab that records every request and console error.
// `problems()` lists what went wrong: a request for anything but the page
// (the address without its fragment),
// a console error, an uncaught exception, a dialog.
export async function open(context, url) {
  const page = await context.newPage();
  const problems = [];
  page.on('request', (r) => {
    if (r.url() !== url.replace(/#.*/, '')) problems.push(`request ${r.url()}`);
  });
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') problems.push(`console ${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('dialog', (d) => {
    problems.push(`dialog: ${d.message()}`);
    d.dismiss().catch(() => {});
  });
  await page.goto(url);
  await page.waitForSelector('html[data-ready]', { state: 'attached' });
  return { page, problems };
}

// The classes of the plain report, each as its line shows it and as its members.
export function reportClasses(name) {
  return run([`${name}.c`], examples).toString().split('\n').filter((l) => l.startsWith(' { ')).map((l) => {
    const text = l.trim();
    return { text, members: text.slice(2, -2).split('  , ').map((m) => m.trim()) };
  });
}

// The distinct paths that have places on the page, in document order.
export async function placedPaths(page) {
  return page.$$eval('#source [data-path]', (els) => [...new Set(els.map((e) => e.getAttribute('data-path')))]);
}

// A CSS attribute selector for an element with data-path `path`.
export const placeOf = (path) => `#source [data-path="${path.replace(/["\\]/g, '\\$&')}"]`;

export function exampleNames() {
  return readdirSync(examples).filter((f) => f.endsWith('.c')).sort().map((f) => f.slice(0, -2));
}

// In the page: each place as [line, column, path], line and column counted
// in the text of the source as the page shows it (for ASCII, as the
// command counts them), in the blocks drawn; and the line a point of the
// screen is on, by the geometry of its block of lines.
export function placePositions() {
  const out = [];
  
  document.querySelectorAll('#source .code').forEach((code) => {
    let line = Number(code.closest('.chunk').dataset.first), column = 1;
    const walker = document.createTreeWalker(code, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    // The parser dropped the newline after <pre>; what is left starts at line 1.
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.nodeType === Node.ELEMENT_NODE) {
        if (node.hasAttribute('data-path')) out.push([line, column, node.getAttribute('data-path')]);
        continue;
      }
      for (const ch of node.data) {
        if (ch === '\n') ++line, (column = 1);
        else column += ch.length;
      }
    }
  });
  return out;
}

export function lineAt(y) {
  const codes = [...document.querySelectorAll('#source .code')];
  for (let k = 0; k < codes.length; ++k) {
    const box = codes[k].getBoundingClientRect();
    if (y < box.top || y >= box.bottom) continue;
    const first = Number(codes[k].closest('.chunk').dataset.first);
    return first + Math.floor((y - box.top) / parseFloat(getComputedStyle(codes[k]).lineHeight));
  }
  return 0;
}

// The lines of the source as the page shows them.
export const shownLines = (page) =>
  page.$$eval('#source .code', (codes) => codes.map((c) => c.textContent).join('').split('\n').slice(0, -1));

// Calls `fn` in the page with `args`: JSON values, or functions, which go
// over as their source (the page's policy allows no eval of its own).
export const inPage = (page, fn, ...args) =>
  page.evaluate(`(${fn})(${args.map((a) => (typeof a === 'function' ? String(a) : JSON.stringify(a))).join(', ')})`);
