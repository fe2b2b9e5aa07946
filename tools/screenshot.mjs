// Makes the pictures of the --html page of examples/overview.c that the
// README shows: the class of 'q' pinned, the chain from 'q' to 'p' asked
// for with a shift-click, the pointer on 'y'; in the light scheme
// (overview-html.png), the dark one (overview-html-dark.png) and at 400 px,
// where the panel is a drawer (overview-html-narrow.png); the page as
// printed, its source and then its classes (overview-html-print.png); and
// the playground of build/web (playground.png).
//
//   node tools/screenshot.mjs [BINARY]   (default build/aliasclasses)
//
// It drives the system's Chromium as the browser tests do (npm ci first).
import { resolve } from 'node:path';

process.env.ALIASCLASSES_BINARY = resolve(process.argv[2] || 'build/aliasclasses');
process.env.ALIASCLASSES_EXAMPLES ||= resolve('examples');
const { examplePage, launch, open, placeOf } = await import('../tests/browser/page_helpers.mjs');

const pictures = [
  { file: 'overview-html.png', colorScheme: 'light', viewport: { width: 1100, height: 640 } },
  { file: 'overview-html-dark.png', colorScheme: 'dark', viewport: { width: 1100, height: 640 } },
  { file: 'overview-html-narrow.png', colorScheme: 'light', viewport: { width: 400, height: 720 } },
  { file: 'overview-html-print.png', colorScheme: 'light', viewport: { width: 800, height: 400 }, media: 'print' },
];
for (const { file, media, ...options } of pictures) {
  const browser = await launch(options);
  try {
    const { page, problems } = await open(browser.context, examplePage('overview'));
    await page.click(placeOf('q'));
    await page.click(placeOf('p'), { modifiers: ['Shift'] });
    await page.hover(placeOf('y'));
    if (media) {
      await page.emulateMedia({ media });
      await page.waitForSelector('#printed-classes', { state: 'attached' });
    }
    await page.screenshot({ path: resolve(file), fullPage: Boolean(media) });
    if (problems.length) throw new Error(problems.join('\n'));
    console.log(`wrote ${resolve(file)}`);
  } finally {
    await browser.close();
  }
}

// The playground of build/web (cmake --build build --target web), on
// examples/warnings.c: its class of 'x' pinned and the pointer on 'y'.
const playground = resolve('build/web/index.html');
{
  const { pathToFileURL } = await import('node:url');
  const browser = await launch({ colorScheme: 'light', viewport: { width: 1100, height: 640 } });
  try {
    const page = await browser.context.newPage();
    const problems = [];
    page.on('console', (m) => m.type() === 'error' && problems.push(m.text()));
    await page.goto(pathToFileURL(playground).href);
    const drawn = () => page.waitForSelector('#source[data-state="drawn"]', { state: 'attached' });
    await drawn();
    await page.selectOption('#examples', 'warnings.c');
    await page.waitForFunction(() => document.getElementById('file').textContent === 'warnings.c');
    await drawn();
    await page.click(placeOf('x'));
    await page.hover(placeOf('y'));
    await page.screenshot({ path: resolve('playground.png') });
    if (problems.length) throw new Error(problems.join('\n'));
    console.log(`wrote ${resolve('playground.png')}`);
  } finally {
    await browser.close();
  }
}
