// The --html page of one long line: a random program's statements joined
// into a single line, at 64, 128, 256 and 512 KiB (or the sizes given), and
// the same program in its lines. For each, the page's size and, in headless
// Chromium, the time from the start of loading until the script is ready
// and until a click on the last place has pinned its class.
//
//   node bench/long_line.mjs [BUILD] [KIB...]   (BUILD defaults to build)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const build = resolve(process.argv[2] || 'build');
const sizes = process.argv.length > 3 ? process.argv.slice(3).map(Number) : [64, 128, 256, 512];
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

const browser = await launch();
try {
  console.log('| input | lines | page | ready | click on the last place |');
  console.log('| --- | --- | --- | --- | --- |');
  for (const kib of sizes) {
    for (const oneLine of [true, false]) {
      const html = page(kib, oneLine);
      const tab = await browser.context.newPage();
      const start = Date.now();
      await tab.goto(pathToFileURL(html).href, { waitUntil: 'load', timeout: 600000 });
      await tab.waitForSelector('html[data-ready]', { state: 'attached', timeout: 600000 });
      const ready = (Date.now() - start) / 1000;
      const clicked = Date.now();
      await tab.evaluate(async () => {
        const places = document.querySelectorAll('#source [data-path]');
        places[places.length - 1].click();
        await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
      });
      const click = (Date.now() - clicked) / 1000;
      const mib = (statSync(html).size / 2 ** 20).toFixed(2);
      console.log(`| ${kib} KiB | ${oneLine ? 'one' : 'many'} | ${mib} MiB | ${ready.toFixed(2)} s | ${click.toFixed(2)} s |`);
      await tab.close();
    }
  }
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
