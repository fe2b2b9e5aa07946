// Printing the --html page: for the mix shape at 100 KiB and 1 MiB (or the
// sizes given, in KiB), the time headless Chromium takes to make the PDF
// of the page, and of a plain <pre> of the same source for scale; with the
// pages each PDF has.
//
//   node bench/print.mjs [BUILD] [KIB...]   (BUILD defaults to build)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const build = resolve(process.argv[2] || 'build');
const sizes = process.argv.length > 3 ? process.argv.slice(3).map(Number) : [100, 1024];
process.env.ALIASCLASSES_BINARY = join(build, 'aliasclasses');
const { launch } = await import('../tests/browser/page_helpers.mjs');
const dir = mkdtempSync(join(tmpdir(), 'aliasclasses-print-'));
const escaped = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;');

// The page and the plain <pre> of the mix shape at `kib` KiB.
function pages(kib) {
  const text = execFileSync(join(build, 'bench', 'aliasclasses-gen'), ['mix', `${kib}K`, '1'], { maxBuffer: 1 << 30 });
  const input = join(dir, `in-${kib}.c`), page = join(dir, `page-${kib}.html`), plain = join(dir, `plain-${kib}.html`);
  writeFileSync(input, text);
  writeFileSync(page, execFileSync(process.env.ALIASCLASSES_BINARY, ['--html', input], { maxBuffer: 1 << 30 }));
  writeFileSync(plain, `<!DOCTYPE html><meta charset="utf-8"><pre>${escaped(text.toString('latin1'))}</pre>`);
  return { page, plain };
}

const browser = await launch();
try {
  console.log('| input | page: PDF | pages | plain <pre>: PDF | pages |');
  console.log('| --- | --- | --- | --- | --- |');
  for (const kib of sizes) {
    const row = [`${kib} KiB`];
    for (const file of Object.values(pages(kib))) {
      const tab = await browser.context.newPage();
      await tab.goto(pathToFileURL(file).href, { timeout: 600000 });
      const start = Date.now();
      const pdf = (await tab.pdf({ timeout: 0 })).toString('latin1');
      row.push(`${((Date.now() - start) / 1000).toFixed(2)} s`, String((pdf.match(/\/Type\s*\/Page\b/g) ?? []).length));
      await tab.close();
    }
    console.log(`| ${row.join(' | ')} |`);
  }
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
