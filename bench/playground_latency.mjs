// The playground's time from a keystroke to its colours, on the realistic
// mix at 10 KB, 100 KB and 1 MB, in headless Chromium: the program opened
// as a file, then keystrokes typed one at a time at the end of its first
// line (a space, then a backspace, in turn), each waited for until its
// marks are drawn. The page times each itself (User Timing): from the
// keystroke to its colours in the editor, and its two parts, the analysis
// in the worker (from the request to the answer) and the drawing (the
// page's data read, the panel and the marks on screen made anew). Each size
// is typed at twice: with nothing pinned, and with the class of the first
// place pinned, whose relations and joins the drawing then waits for.
//
//   node bench/playground_latency.mjs [BUILD]
//   (BUILD defaults to build, and gives BUILD/web and the generator
//   BUILD/bench/aliasclasses-gen, made with -DALIASCLASSES_BENCH=ON;
//   SIZES=10K,1M and KEYS=40 to choose)
//
// Targets: under 16 ms at 10 KB and under 100 ms at 1 MB.
import { execFileSync } from 'node:child_process';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const build = resolve(process.argv[2] || 'build');
const sizes = (process.env.SIZES || '10K,100K,1M').split(',');
const keys = Number(process.env.KEYS || 30);
const { launch } = await import('../tests/browser/page_helpers.mjs');

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const ms = (v) => v.toFixed(1);

// Each keystroke is waited for by the page itself, which an observer of the
// editor's state tells when its marks are drawn again: the driver polling
// the page for it would take the page's thread from the drawing it times.
const watchDrawn = () => {
  const source = document.getElementById('source');
  window.drawnAgain = new Promise((resolve) => new MutationObserver((_, observer) => {
    if (source.dataset.state !== 'drawn') return;
    observer.disconnect();
    resolve();
  }).observe(source, { attributes: true, attributeFilter: ['data-state'] }));
};

const browser = await launch();
const rows = [];
try {
  for (const size of sizes) {
    const program = execFileSync(join(build, 'bench', 'aliasclasses-gen'), ['mix', size], { maxBuffer: 1 << 30 });
    const page = await browser.context.newPage();
    await page.goto(pathToFileURL(join(build, 'web', 'index.html')).href);
    const drawn = () => page.waitForSelector('#source[data-state="drawn"]', { state: 'attached', timeout: 120000 });
    await drawn();
    await page.setInputFiles('#open-file', { name: `mix-${size}.c`, mimeType: 'text/plain', buffer: program });
    await page.waitForFunction((name) => document.getElementById('file').textContent === name, `mix-${size}.c`);
    await drawn();
    for (const pinned of [false, true]) {
      await page.click(pinned ? '#source [data-path] >> nth=0' : '#source .cm-line >> nth=0');
      if (pinned) await page.waitForSelector('#class-text');
      await page.keyboard.press('End');
      await page.evaluate(() => performance.clearMeasures());
      for (let k = 0; k < keys; ++k) {
        await page.evaluate(watchDrawn);
        await page.keyboard.press(k % 2 ? 'Backspace' : 'Space');
        await page.evaluate(() => window.drawnAgain);
      }
      const measured = await page.evaluate(() => Object.fromEntries(
        ['keystroke', 'analysis', 'drawing'].map((name) => [name,
          performance.getEntriesByName(`aliasclasses-${name}`).map((e) => e.duration)])));
      rows.push({ size: `${size}${pinned ? ', a class pinned' : ''}`, bytes: program.length, ...measured });
    }
    await page.close();
  }
} finally {
  await browser.close();
}

console.log(`| input | keystrokes | to colours, median | p90 | max | analysis, median | drawing, median |`);
console.log('|---|---:|---:|---:|---:|---:|---:|');
for (const { size, bytes, keystroke, analysis, drawing } of rows) {
  console.log(`| mix ${size} (${bytes} bytes) | ${keystroke.length} | ${ms(quantile(keystroke, 0.5))} ms | ` +
              `${ms(quantile(keystroke, 0.9))} ms | ${ms(Math.max(...keystroke))} ms | ` +
              `${ms(quantile(analysis, 0.5))} ms | ${ms(quantile(drawing, 0.5))} ms |`);
}
