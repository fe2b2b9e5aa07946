// The --html page on the realistic mix at 1, 4 and 16 MiB: its size against
// the input and its generation time (best of three runs), and in headless
// Chromium (median of three loads, each in a new tab): the time from the
// start of loading until the script is done and the page answers, the
// elements the page holds then, a hover, a click and an Escape on a place
// of the largest class and a find of its text, each timed to its painted
// frame, the first click, shift-click and Escape by the real mouse and
// keyboard as the browser's Event Timing sees them, and the resident memory of the page's
// renderer process after loading and after those.
//
//   node bench/html_page.mjs [BUILD [BINARY]]
//   (BUILD defaults to build-bench, made by bench/run, and gives the
//   generator; BINARY defaults to BUILD/aliasclasses; SIZES=1M,4M to choose)
//
// Targets: until usable at most 1 s and each answer (the find too) at most
// 100 ms at 16 MiB; renderer memory at most 4 times the page; the page at
// most 6 times the input; the elements bounded by the screen, not the input.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const build = resolve(process.argv[2] || 'build-bench');
process.env.ALIASCLASSES_BINARY = resolve(process.argv[3] || join(build, 'aliasclasses'));
const sizes = (process.env.SIZES || '1M,4M,16M').split(',');
const { launch } = await import('../tests/browser/page_helpers.mjs');
const dir = mkdtempSync(join(tmpdir(), 'aliasclasses-html-bench-'));
const mb = (bytes) => (bytes / 2 ** 20).toFixed(1);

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

// The resident memory of the largest Chromium renderer among this
// process's descendants, in bytes: that of the tab with the page, for the
// others hold a blank page or none.
function rendererMemory() {
  const parent = new Map(), args = new Map();
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      parent.set(pid, stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      args.set(pid, readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
    } catch {}
  }
  const mine = (pid) => {
    for (let p = pid; p && p !== '0' && p !== '1'; p = parent.get(p)) if (p === String(process.pid)) return true;
    return false;
  };
  let largest = 0;
  for (const [pid, cmd] of args) {
    if (!cmd.includes('--type=renderer') || !mine(pid)) continue;
    try {
      largest = Math.max(largest, Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) * 1024);
    } catch {}
  }
  return largest;
}

// In the page: an event on a place of the largest class (the one of mark
// c0, else the first place), or its text typed into the find box at one
// stroke, timed to the second animation frame after it, when it has been
// painted.
const answer = (kind) => new Promise((done) => {
  const place = document.querySelector('#source .c0[data-path]') || document.querySelector('#source [data-path]');
  const start = performance.now();
  if (kind === 'hover') place.dispatchEvent(new MouseEvent('mouseover', { bubbles: true }));
  else if (kind === 'click') place.dispatchEvent(new MouseEvent('click', { bubbles: true }));
  else if (kind === 'filter') {
    const filter = document.getElementById('filter');
    filter.value = place.dataset.path;
    filter.dispatchEvent(new Event('input', { bubbles: true }));
  } else document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
  requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now() - start)));
});

// By the browser's Event Timing, from the input to the frame painted after
// it: the first click on a place of the largest class, half a second after
// the page is ready (a reader's first click comes later), a shift-click on
// another of its places (the chain between the two), and the Escape after
// them, by the real mouse and keyboard.
async function eventTimes(tab) {
  await tab.evaluate(() => {
    window.benchEvents = [];
    new PerformanceObserver((list) => window.benchEvents.push(...list.getEntries().map((e) => [e.name, e.duration])))
      .observe({ type: 'event', durationThreshold: 16, buffered: true });
  });
  await tab.waitForTimeout(500);
  const longest = async (names) => {
    await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    await tab.waitForTimeout(200);
    const events = await tab.evaluate(() => window.benchEvents.splice(0));
    return Math.max(0, ...events.filter(([name]) => names.includes(name)).map(([, duration]) => duration));
  };
  const place = await tab.$('#source .c0[data-path]') || await tab.$('#source [data-path]');
  await place.hover();
  await longest([]);
  const clicks = ['pointerdown', 'pointerup', 'mousedown', 'mouseup', 'click'];
  await place.click();
  const firstClick = await longest(clicks);
  // A shift-click on the class's next place of another path, brought on
  // screen first: the chain between the two.
  const number = await tab.evaluate((first) => {
    const other = [...document.querySelectorAll(`#source .${first.classList[0]}[data-path]`)]
      .find((e) => e.dataset.path !== first.dataset.path);
    other.scrollIntoView({ block: 'center' });
    return other.dataset.place;
  }, place);
  await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const other = await tab.$(`#source [data-place="${number}"]`);
  await other.hover();
  await longest([]);
  await other.click({ modifiers: ['Shift'] });
  const firstWhy = await longest(clicks);
  await tab.keyboard.press('Escape');
  return { firstClick, firstWhy, firstEscape: await longest(['keydown', 'keyup']) };
}

async function browserTimes(page) {
  const browser = await launch();
  const runs = [];
  try {
    for (let i = 0; i < 3; ++i) {
      const tab = await browser.context.newPage();
      // The moment the page says it is ready, taken as it says so (what the
      // page does after, when idle, is not counted).
      await tab.addInitScript(() => new MutationObserver((_, observer) => {
        if (!document.documentElement.hasAttribute('data-ready')) return;
        window.benchReady = performance.now();
        observer.disconnect();
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] }));
      const start = Date.now();
      await tab.goto(pathToFileURL(page).href, { waitUntil: 'commit', timeout: 300000 });
      await tab.waitForSelector('html[data-ready]', { state: 'attached', timeout: 300000 });
      const usable = await tab.evaluate(() => window.benchReady);
      const loaded = rendererMemory();
      const elements = await tab.evaluate(() => document.getElementsByTagName('*').length);
      const times = await eventTimes(tab);
      for (const kind of ['hover', 'click', 'escape', 'filter']) times[kind] = await tab.evaluate(answer, kind);
      runs.push({ usable, elements, ...times, loaded, after: rendererMemory(), wall: Date.now() - start });
      await tab.close();
    }
  } finally {
    await browser.close();
  }
  const median = (key) => runs.map((r) => r[key]).sort((a, b) => a - b)[1];
  return Object.fromEntries(Object.keys(runs[0]).map((k) => [k, median(k)]));
}

try {
  console.log(`binary ${process.env.ALIASCLASSES_BINARY}`);
  console.log('| input | input MiB | page MiB | page / input | generation s | until usable s | elements | ' +
              'hover / click / Escape / find ms | first click / shift-click / Escape by Event Timing ms | ' +
              'renderer MiB, loaded → after | renderer / page |');
  console.log('| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |');
  for (const size of sizes) {
    const input = generate(size);
    const page = join(dir, `mix-${size}.html`);
    const seconds = timePage(input, page);
    const [inBytes, outBytes] = [statSync(input).size, statSync(page).size];
    const t = await browserTimes(page);
    console.log(`| mix ${size} | ${mb(inBytes)} | ${mb(outBytes)} | ${(outBytes / inBytes).toFixed(2)} | ` +
                `${seconds.toFixed(2)} | ${(t.usable / 1000).toFixed(2)} | ${t.elements} | ` +
                `${t.hover.toFixed(0)} / ${t.click.toFixed(0)} / ${t.escape.toFixed(0)} / ${t.filter.toFixed(0)} | ` +
                `${t.firstClick.toFixed(0)} / ${t.firstWhy.toFixed(0)} / ${t.firstEscape.toFixed(0)} | ` +
                `${mb(t.loaded)} → ${mb(t.after)} | ${(t.after / outBytes).toFixed(2)} |`);
    rmSync(input), rmSync(page);
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}
