// The --html page of one long line: a random program's statements joined
// into a single line, at 64, 256 and 1024 KiB (or the sizes given), and the
// same program in its lines. For each, the page's size and, in headless
// Chromium, the time from the start of loading until the script is ready,
// the elements the page holds then, and a hover, a click and an Escape on
// the last place, each timed to the second frame after it (when it has been
// painted), after the place has been brought on screen.
//
//   node bench/long_line.mjs [BUILD] [KIB...]   (BUILD defaults to build)
//
// Target: each answer within 100 ms on the line as on the lines.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const build = resolve(process.argv[2] || 'build');
const sizes = process.argv.length > 3 ? process.argv.slice(3).map(Number) : [64, 256, 1024];
process.env.ALIASCLASSES_BINARY = join(build, 'aliasclasses');
const { launch } = await import('../tests/browser/page_helpers.mjs');
const dir = mkdtempSync(join(tmpdir(), 'aliasclasses-long-line-'));

function page(kib, oneLine) {
  let text = execFileSync(join(build, 'bench', 'aliasclasses-gen'), ['random', String(kib * 1024), '1'],
                          { maxBuffer: 1 << 30 }).toString('latin1');
  if (oneLine) text = text.replace(/\n/g, ' ');
  const input = join(dir, `in-${kib}-${oneLine}.c`), html = join(dir, `page-${kib}-${oneLine}.html`);
  writeFileSync(input, text, 'latin1');
  writeFileSync(html, execFileSync(process.env.ALIASCLASSES_BINARY, ['--html', input], { maxBuffer: 1 << 30 }));
  return html;
}

// In the page: `kind` on the last place of the source, timed to the second
// frame after it.
const answer = (kind) => new Promise((done) => {
  const places = document.querySelectorAll('#source [data-path]');
  const place = places[places.length - 1];
  const start = performance.now();
  if (kind === 'hover') place.dispatchEvent(new MouseEvent('mouseover', { bubbles: true }));
  else if (kind === 'click') place.dispatchEvent(new MouseEvent('click', { bubbles: true }));
  else document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
  requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now() - start)));
});

const browser = await launch();
try {
  console.log('| input | lines | page | ready | elements | hover / click / Escape ms |');
  console.log('| --- | --- | --- | --- | --- | --- |');
  for (const kib of sizes) {
    for (const oneLine of [true, false]) {
      const html = page(kib, oneLine);
      const tab = await browser.context.newPage();
      const start = Date.now();
      await tab.goto(pathToFileURL(html).href, { waitUntil: 'load', timeout: 600000 });
      await tab.waitForSelector('html[data-ready]', { state: 'attached', timeout: 600000 });
      const ready = (Date.now() - start) / 1000;
      // The last place on screen: End, then as far right as the source goes,
      // and back half a screen at a time while no place is drawn (a line may
      // end in a comment).
      await tab.evaluate(async () => {
        const frames = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
        scrollTo(0, document.body.scrollHeight);
        await frames();
        const main = document.querySelector('main');
        main.scrollLeft = main.scrollWidth;
        await frames();
        while (!document.querySelector('#source [data-path]') && main.scrollLeft > 0) {
          main.scrollLeft -= main.clientWidth / 2;
          await frames();
        }
      });
      const elements = await tab.evaluate(() => document.getElementsByTagName('*').length);
      const times = [];
      for (const kind of ['hover', 'click', 'escape']) times.push((await tab.evaluate(answer, kind)).toFixed(0));
      const mib = (statSync(html).size / 2 ** 20).toFixed(2);
      console.log(`| ${kib} KiB | ${oneLine ? 'one' : 'many'} | ${mib} MiB | ${ready.toFixed(2)} s | ${elements} | ` +
                  `${times.join(' / ')} |`);
      await tab.close();
    }
  }
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
