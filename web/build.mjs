// Builds the playground: one self-contained index.html (its style, its
// script with the editor, the page's drawing code, the worker and the
// module inside it, and the page's panel), which opens from a file as from
// any server, and beside it the module and its host for other pages.
//
//   node web/build.mjs --module build/wasm/aliasclasses.wasm --out build/web
//
//   node web/build.mjs --page src/outputs/html/page_script.js
//
// writes the --html page's script, from the same modules. The script is
// bundled by esbuild from the npm packages of
// package-lock.json; the Content-Security-Policy lets exactly this script
// and this style run, and the worker start from the script's own blob.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild-wasm';

import { Analyser } from '../src/wasm/analyser.mjs';
import { nodeWasi } from '../src/wasm/node_wasi.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.dirname(here);
const { values: options } = parseArgs({
  options: { module: { type: 'string' }, out: { type: 'string' }, page: { type: 'string' } },
});
if (!options.page && (!options.module || !options.out)) {
  console.error('usage: node web/build.mjs --module FILE.wasm --out FOLDER\n       node web/build.mjs --page FILE.js');
  process.exit(2);
}
const read = (...parts) => fs.readFileSync(path.join(...parts), 'utf8');
const page = path.join(root, 'src/outputs/html');

// The --html page's script, the page's modules in one strict scope, kept
// readable as the page is read; it is kept in the repository (page_script.js)
// so that the command builds its page without Node, and a test builds it
// again here to see that it is current.
const kPageHeader = "// The script of the --html page, bundled by web/build.mjs --page from the\n" +
  "// modules in src/outputs/html/ (page.js imports the rest); do not edit.\n'use strict';";
if (options.page) {
  const result = await esbuild.build({
    entryPoints: [path.join(page, 'page.js')], bundle: true, format: 'iife', write: false, target: 'es2022',
    legalComments: 'none', charset: 'utf8', absWorkingDir: root, banner: { js: kPageHeader },
  });
  fs.writeFileSync(options.page, result.outputFiles[0].text);
  process.exit(0);
}

const examples = Object.fromEntries(fs.readdirSync(path.join(root, 'examples')).filter((f) => f.endsWith('.c')).sort()
  .map((f) => [f, read(root, 'examples', f)]));

// The generated modules the playground imports, and the module's bytes.
const generated = (contents) => ({
  name: 'generated',
  setup(build) {
    build.onResolve({ filter: /\.gen\.|aliasclasses\.wasm$/ }, (args) => ({ path: args.path, namespace: 'generated' }));
    build.onLoad({ filter: /.*/, namespace: 'generated' }, (args) => contents[args.path.replace(/^\.\//, '')]);
  },
});
// The editor's style library puts its rules in a <style> element of its
// own, which the page's Content-Security-Policy refuses (it lets in no style
// but the page's); given a shadow root it uses a constructed style sheet,
// which the policy allows. It is built here to do so for the document too.
const kStyleSetTest = '!root.head && root.adoptedStyleSheets && win.CSSStyleSheet';
const constructedStyles = {
  name: 'constructed-styles',
  setup(build) {
    build.onLoad({ filter: /style-mod[\\/]src[\\/]style-mod\.js$/ }, (args) => {
      const text = fs.readFileSync(args.path, 'utf8');
      if (!text.includes(kStyleSetTest)) throw new Error(`${args.path} no longer tests ${kStyleSetTest}`);
      return { contents: text.replace(kStyleSetTest, 'root.adoptedStyleSheets && win.CSSStyleSheet'), loader: 'js' };
    });
  },
};
const bundle = async (entry, contents) => {
  const result = await esbuild.build({
    entryPoints: [path.join(here, entry)], bundle: true, format: 'iife', minify: true, write: false,
    target: 'es2022', legalComments: 'none', charset: 'utf8', absWorkingDir: root,
    plugins: [generated(contents), constructedStyles],
  });
  return result.outputFiles[0].text;
};
const worker = await bundle('worker.mjs', {
  'aliasclasses.wasm': { contents: fs.readFileSync(options.module), loader: 'binary' },
});
const script = await bundle('playground.mjs', {
  'worker.gen.js': { contents: worker, loader: 'text' },
  'examples.gen.json': { contents: JSON.stringify(examples), loader: 'json' },
});
const style = read(page, 'page.css') + read(here, 'playground.css');

// The page's panel, as the module writes it for the --html page, with the
// playground's own hint.
const analyser = await Analyser.load(fs.readFileSync(options.module), nodeWasi);
const written = analyser.analyse('', 'html', 'input.c').output;
const panel = written.slice(written.indexOf('<aside id="panel">'), written.indexOf('</aside>') + '</aside>'.length)
  .replace(/(<div id="class"><p class="hint">)[^<]*/, '$1Click a path to pin its class; shift-click a second ' +
           'path to see why the two alias. Escape unpins.');
if (!panel.startsWith('<aside')) throw new Error('the page the module writes has no panel');

for (const [name, text, end] of [['script', script, '</script'], ['style', style, '</style']]) {
  if (text.toLowerCase().includes(end)) throw new Error(`the ${name} holds ${end}, which would end its element`);
}
const hash = (text) => `sha256-${crypto.createHash('sha256').update(text).digest('base64')}`;
const values = { SCRIPT: script, STYLE: style, SCRIPT_HASH: hash(script), STYLE_HASH: hash(style), PANEL: panel };
const html = read(here, 'index.html').replace(/@([A-Z_]+)@/g, (all, key) => values[key] ?? all);

fs.mkdirSync(options.out, { recursive: true });
fs.writeFileSync(path.join(options.out, 'index.html'), html);
fs.copyFileSync(options.module, path.join(options.out, 'aliasclasses.wasm'));
fs.copyFileSync(path.join(root, 'src/wasm/analyser.mjs'), path.join(options.out, 'analyser.mjs'));
console.log(`${path.join(options.out, 'index.html')}: ${html.length} bytes`);
