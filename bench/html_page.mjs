// The --html page on the realistic mix: its size and generation time at
// 1, 4 and 16 MiB (best of three runs), and in headless Chromium at 1 MiB,
// the time from the start of loading to the first paint, to the end of the
// script's indexing, and to the first highlight of a class under the
// pointer (median of three loads, each in a new tab).
//
//   node bench/html_page.mjs [BUILD]   (BUILD defaults to build-bench, made by bench/run)
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const build = resolve(process.argv[2] || 'build-bench');
process.env.ALIASCLASSES_BINARY = join(build, 'aliasclasses');
const { launch } = await import('../tests/browser/page_helpers.mjs');
const dir = mkdtempSync(join(tmpdir(), 'aliasclasses-html-bench-'));
const mb = (bytes) => (bytes / 2 ** 20).toFixed(2);

function generate(size) {
  const input = join(dir, `mix-${size}.c`);
  writeFileSync(input, execFileSync(join(build, 'bench', 'aliasclasses-gen'), ['mix', size], { maxBuffer: 1 << 30 }));
  return input;
}

// Best wall time of three runs of `aliasclasses --html input > page`.
function timePage(input, page) {
  let best = Infinity;
  for (let i = 0; i < 3; ++i) {
    const start = process.hrtime.bigint();
    const r = spawnSync('sh', ['-c', '"$0" --html "$1" > "$2"', process.env.ALIASCLASSES_BINARY, input, page]);
    if (r.status !== 0) throw new Error(`aliasclasses failed: ${r.stderr}`);
    best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e9);
  }
  return best;
}

async function browserTimes(page) {
  const browser = await launch();
  const runs = [];
  try {
    for (let i = 0; i < 3; ++i) {
      const tab = await browser.context.newPage();
      await tab.goto(pathToFileURL(page).href, { waitUntil: 'load', timeout: 120000 });
      await tab.waitForSelector('html[data-ready]', { state: 'attached' });
      // The first highlight: Playwright's pointer over the first place of a
      // coloured class, until the page has marked its class.
      await tab.hover('#source [class^="c"][data-path]');
      await tab.waitForSelector('#source .hover');
      const highlight = await tab.evaluate(() => performance.now());
      await tab.mouse.move(0, 0);
      // The place whose class has the fewest places among the first 500, for a hover of a small class.
      const smallest = await tab.evaluate(() => {
        const places = [...document.querySelectorAll('#source [data-path]')].slice(0, 500);
        let best = 0, fewest = Infinity;
        places.forEach((place, i) => {
          place.dispatchEvent(new MouseEvent('mouseover', { bubbles: true }));
          const n = document.querySelectorAll('#source .hover').length;
          if (n < fewest) (fewest = n), (best = i);
        });
        document.getElementById('source').dispatchEvent(new MouseEvent('mouseleave'));
        return best;
      });
      // A hover in the page, timed to the second animation frame after it, when it has been painted.
      const hoverOn = (index) => tab.evaluate(async (index) => {
        const place = index >= 0 ? document.querySelectorAll('#source [data-path]')[index]
                                 : document.querySelector('#source .c0[data-path]');
        const start = performance.now();
        place.dispatchEvent(new MouseEvent('mouseover', { bubbles: true }));
        await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
        const result = { ms: performance.now() - start, places: document.querySelectorAll('#source .hover').length };
        document.getElementById('source').dispatchEvent(new MouseEvent('mouseleave'));
        return result;
      }, index);
      const small = await hoverOn(smallest);
      const hover = await hoverOn(-1);
      runs.push(await tab.evaluate(({ small, highlight, ...hover }) => {
        const nav = performance.getEntriesByType('navigation')[0];
        const paint = performance.getEntriesByName('first-contentful-paint')[0];
        return { paint: paint?.startTime, indexed: nav.domContentLoadedEventEnd, highlight,
                 hover: hover.ms, places: hover.places, small: small.ms, smallPlaces: small.places };
      }, { ...hover, small, highlight }));
      await tab.close();
    }
  } finally {
    await browser.close();
  }
  const median = (key) => runs.map((r) => r[key]).sort((a, b) => a - b)[1];
  return { paint: median('paint'), indexed: median('indexed'), highlight: median('highlight'), hover: median('hover'),
           places: runs[0].places, small: median('small'), smallPlaces: runs[0].smallPlaces };
}

try {
  console.log('| input | input MiB | page MiB | page / input | generation s |');
  console.log('| --- | --- | --- | --- | --- |');
  let firstPage;
  for (const size of ['1M', '4M', '16M']) {
    const input = generate(size);
    const page = join(dir, `mix-${size}.html`);
    const seconds = timePage(input, page);
    const [inBytes, outBytes] = [statSync(input).size, statSync(page).size];
    const ratio = (outBytes / inBytes).toFixed(2);
    console.log(`| mix ${size} | ${mb(inBytes)} | ${mb(outBytes)} | ${ratio} | ${seconds.toFixed(2)} |`);
    if (size === '1M') firstPage = page;
    else rmSync(input), rmSync(page);
  }
  const t = await browserTimes(firstPage);
  console.log(`\nChromium, mix 1M, after the start of loading: first paint ${t.paint.toFixed(0)} ms; script done ` +
              `(DOMContentLoaded) ${t.indexed.toFixed(0)} ms; first highlight under Playwright's pointer ` +
              `${t.highlight.toFixed(0)} ms. A hover in the page to its painted frame: ${t.hover.toFixed(0)} ms ` +
              `for the largest class, ${t.places} places; ${t.small.toFixed(0)} ms for a class of ${t.smallPlaces}.`);
} finally {
  rmSync(dir, { recursive: true, force: true });
}
