// Makes the pictures of the --html page of examples/overview.c that the
// README shows: the class of 'q' pinned, the chain from 'q' to 'p' asked
// for with a shift-click, the pointer on 'y'; in the light scheme
// (overview-html.png), the dark one (overview-html-dark.png) and at 400 px,
// where the panel is a drawer (overview-html-narrow.png).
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
];
for (const { file, ...options } of pictures) {
  const browser = await launch(options);
  try {
    const { page, problems } = await open(browser.context, examplePage('overview'));
    await page.click(placeOf('q'));
    await page.click(placeOf('p'), { modifiers: ['Shift'] });
    await page.hover(placeOf('y'));
    await page.screenshot({ path: resolve(file) });
    if (problems.length) throw new Error(problems.join('\n'));
    console.log(`wrote ${resolve(file)}`);
  } finally {
    await browser.close();
  }
}
