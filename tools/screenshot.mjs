// Makes overview-html.png, the picture of the --html page of
// examples/overview.c that the README shows: the class of 'q' pinned, the
// chain from 'q' to 'p' asked for with a shift-click, the pointer on 'y'.
//
//   node tools/screenshot.mjs [BINARY] [OUTPUT] [SCHEME]
//   (default build/aliasclasses, overview-html.png, light; SCHEME dark for the dark one)
//
// It drives the system's Chromium as the browser tests do (npm ci first).
import { resolve } from 'node:path';

process.env.ALIASCLASSES_BINARY = resolve(process.argv[2] || 'build/aliasclasses');
process.env.ALIASCLASSES_EXAMPLES ||= resolve('examples');
const output = resolve(process.argv[3] || 'overview-html.png');
const { examplePage, launch, open, placeOf } = await import('../tests/browser/page_helpers.mjs');

const browser = await launch({ viewport: { width: 1100, height: 640 }, colorScheme: process.argv[4] || 'light' });
try {
  const { page, problems } = await open(browser.context, examplePage('overview'));
  await page.click(placeOf('q'));
  await page.click(placeOf('p'), { modifiers: ['Shift'] });
  await page.hover(placeOf('y'));
  await page.screenshot({ path: output });
  if (problems.length) throw new Error(problems.join('\n'));
  console.log(`wrote ${output}`);
} finally {
  await browser.close();
}
