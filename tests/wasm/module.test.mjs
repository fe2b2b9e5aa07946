// The WebAssembly module against the command: every output it gives is
// byte for byte the command's, on the examples, the fuzz seeds and random
// programs; and a call that runs out of memory ends with an error, after
// which the module answers again.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';

import { Analyser } from '../../src/wasm/analyser.mjs';
import { nodeWasi } from '../../src/wasm/node_wasi.mjs';

const tool = process.env.ALIASCLASSES_BINARY;
const moduleFile = process.env.ALIASCLASSES_WASM;
const generator = process.env.ALIASCLASSES_GEN;
const analyserFile = fileURLToPath(new URL('../../src/wasm/analyser.mjs', import.meta.url));
const kRandomPrograms = 500;

const analyser = await Analyser.load(fs.readFileSync(moduleFile), nodeWasi);
const { viewAnswer } = await import('../../web/answer.mjs');

function native(args, input) {
  const run = spawnSync(tool, args, { input, maxBuffer: 1 << 30 });
  assert.equal(run.status, 0, `${tool} ${args.join(' ')}: ${run.stderr}`);
  return run.stdout;
}

// The labels of the inputs whose output differs from the command's.
function differing(inputs, what, option) {
  const labels = [];
  for (const { name, bytes, label = name } of inputs) {
    const expected = native(option ? [option, name] : [name], name === '-' ? bytes : undefined);
    const { output, error } = analyser.analyseBytes(bytes, what, name);
    if (error !== undefined || Buffer.compare(Buffer.from(output), expected) !== 0) labels.push(label);
  }
  return labels;
}

function filesIn(folder, suffix) {
  return fs
    .readdirSync(folder)
    .filter((f) => f.endsWith(suffix))
    .map((f) => path.join(folder, f))
    .map((name) => ({ name, bytes: fs.readFileSync(name) }));
}

const examples = filesIn('examples', '.c');
const seeds = filesIn('fuzz/seeds', '');

test('the JSON of every example and fuzz seed is the command\'s', () => {
  assert.ok(examples.length > 5 && seeds.length > 5);
  assert.deepEqual(differing([...examples, ...seeds], 'json', '--json'), []);
});

test(`the JSON of ${kRandomPrograms} random programs on standard input is the command's`, () => {
  const programs = [];
  for (let seed = 1; seed <= kRandomPrograms; ++seed) {
    const run = spawnSync(generator, ['random', '2K', String(seed)]);
    assert.equal(run.status, 0, String(run.stderr));
    programs.push({ name: '-', bytes: run.stdout, label: `random 2K ${seed}` });
  }
  assert.deepEqual(differing(programs, 'json', '--json'), []);
});

// The command scans ahead on a thread of its own from 1 MiB on; the module,
// which has no threads, scans such an input on its one thread.
test('an input larger than the command scans ahead gives the command\'s report and JSON', () => {
  const run = spawnSync(generator, ['mix', '2M', '1'], { maxBuffer: 1 << 30 });
  assert.equal(run.status, 0, String(run.stderr));
  assert.ok(run.stdout.length >= 2 << 20);
  const input = [{ name: '-', bytes: run.stdout, label: 'mix 2M 1' }];
  assert.deepEqual(differing(input, 'report', null), []);
  assert.deepEqual(differing(input, 'json', '--json'), []);
});

// The output goes to the host as it is written: more of it than the
// module's whole memory could hold, in chunks that make the command's.
test('a JSON larger than the module\'s memory comes in chunks that make the command\'s', () => {
  const input = spawnSync(generator, ['mix', '2M', '2'], { maxBuffer: 1 << 30 }).stdout;
  const chunks = [];
  assert.deepEqual(analyser.analyseChunks(input, 'json', '-', (chunk) => chunks.push(Buffer.from(chunk))), {});
  const output = Buffer.concat(chunks);
  assert.ok(output.length > analyser.instance.exports.memory.buffer.byteLength, `${output.length} bytes`);
  assert.ok(chunks.length > 1);
  assert.ok(Buffer.compare(output, native(['--json', '-'], input)) === 0);
});

// The module names its outputs from the command's own table: each but the
// page's data alone is the command's output of the option of that name.
test('every output the module names is the command\'s of the option of its name', () => {
  const written = analyser.kinds.filter((what) => what !== 'html-data');
  assert.deepEqual([...written].sort(), ['dot', 'html', 'json', 'report']);
  for (const what of written)
    assert.deepEqual(differing(examples, what, what === 'report' ? null : `--${what}`), [], what);
});

// The playground reads the page's data alone: its lines after the first are
// the page's data blocks as the command writes them, in their order.
test('the page\'s data alone is the blocks of the command\'s page', () => {
  const blocks = (page) => [...page.matchAll(/<script type="application\/json" id="aliasclasses-([^"]+)">(.*?)<\/script>/gs)];
  for (const { name, bytes } of examples) {
    const page = native(['--html', name]).toString();
    const lines = analyser.analyse(bytes, 'html-data', name).output.split('\n');
    const found = blocks(page);
    assert.deepEqual(found.map((m) => m[1]), ['data', 'relations', 'joins', 'warnings-0'], name);
    assert.deepEqual(lines.slice(1), [...found.map((m) => m[2]), ''], name);
    assert.equal(JSON.parse(lines[0]), /<p id="summary">([^<]*)<\/p>/.exec(page)[1], name);
  }
});

// The playground's reading of those lines: each block by its id; a block
// longer than a browser holds makes an answer that says so, not a page.
test('the page\'s data alone is read block by block, and one too long for the host is said to be', async () => {
  const { pageAnswer } = await import('../../web/answer.mjs');
  const source = Array.from({ length: 3 }, (_, i) => `struct S s${i}; int *p${i}, x${i}; p${i} = &x${i};\n`).join('');
  const bytes = analyser.analyseBytes(source, 'html-data', 'w.c').output;
  const lines = new TextDecoder().decode(bytes).split('\n');
  const answer = pageAnswer({ output: bytes });
  assert.equal(answer.summary, JSON.parse(lines[0]));
  assert.deepEqual(answer.blocks, { 'aliasclasses-data': lines[1], 'aliasclasses-relations': lines[2],
                                    'aliasclasses-joins': lines[3], 'aliasclasses-warnings-0': lines[4] });
  assert.match(JSON.parse(lines[4])[0][2], /structure/);
  const longest = Math.max(...lines.map((l) => l.length));
  assert.deepEqual(pageAnswer({ output: bytes }, longest), answer);
  assert.match(pageAnswer({ output: bytes }, longest - 1).error, /^the program is too large for the playground/);
  assert.deepEqual(pageAnswer({ error: 'out of memory' }), { error: 'out of memory' });
});

// The editor's view is the page's data without the source, its places
// counted in the text as given; the parts analysed apart are the page's
// relations and joins, byte for byte, so their paths are the view's.
test('the editor\'s view and its parts are the page\'s data, the places in the text as given', () => {
  const programs = [...examples, ...seeds.filter(({ bytes }) => isUtf8(bytes))];
  for (let seed = 1; seed <= 200; ++seed)
    programs.push({ name: `random-${seed}.c`, bytes: spawnSync(generator, ['random', '2K', String(seed)]).stdout });
  // A control, a line end of \r\n, a lone \r and a character of two units,
  // each before a place on its line.
  programs.push({ name: 'units.c', bytes: Buffer.from('int *p, x, *q;\r\n/* \x01 \u{1F600} */ p = &x; q\r= p;\n') });
  assert.ok(programs.length > 200);
  for (const { name, bytes } of programs) {
    const [summary, data, relations, joins, ...warnings] = analyser.analyse(bytes, 'html-data', name).output.split('\n');
    const view = viewAnswer(analyser.view(bytes, name));
    assert.equal(view.summary, JSON.parse(summary), name);
    assert.deepEqual(Object.entries(view.blocks).filter(([id]) => id.includes('warnings')).map(([, block]) => block),
                     warnings.slice(0, -1), name);
    assert.deepEqual(new TextDecoder().decode(analyser.parts(bytes).output).split('\n'), [relations, joins, ''], name);

    const page = JSON.parse(data), shown = JSON.parse(view.blocks['aliasclasses-data']);
    const { source, places, columns, placeCount, ...rest } = page;
    assert.deepEqual(shown, rest, name);
    // Each place stands where the page's does: on the same text, where the
    // page shows no control inside it.
    const text = new TextDecoder().decode(bytes), pagePlaces = placesOf(places, page.paths);
    assert.equal(view.places.start.length, placeCount, name);
    pagePlaces.forEach(([pageStart, pageEnd, path], i) => {
      const shownText = source.slice(pageStart, pageEnd);
      assert.equal(view.places.path[i], path, name);
      if (!shownText.includes('\\'))
        assert.equal(text.slice(view.places.start[i], view.places.end[i]), shownText, `${name}: place ${i}`);
    });
  }
});

// The page's places, three numbers each, each number followed by a comma
// (an empty one 0): the gap from the place before (-1 - gap for a later
// part of a split side), the length less that of the path's text, and the
// path less the place before's. As start, end and path, -1 - path for a
// part.
function placesOf(numbers, paths) {
  const values = numbers.split(',').slice(0, -1).map(Number), found = [];
  for (let i = 0, end = 0, path = 0; i < values.length; i += 3) {
    const part = values[i] < 0;
    path += values[i + 2];
    const start = end + (part ? -1 - values[i] : values[i]);
    end = start + paths[path].length + values[i + 1];
    found.push([start, end, part ? -1 - path : path]);
  }
  return found;
}

function isUtf8(bytes) {
  try {
    new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    return true;
  } catch {
    return false;
  }
}

test('a string source and file name are read as UTF-8, and an unknown output is refused', () => {
  const source = '/* é€ */ int x, *p;\np = &x; /* ü */ *p = x;\n';
  const { output } = analyser.analyse(source, 'json', 'é.c');
  assert.equal(output, native(['--json', '-'], source).toString().replace('"-"', '"é.c"'));
  assert.throws(() => analyser.analyse('', 'trace'), RangeError);
});

// V8 is told to give a memory no more than 48 MiB, which the analysis of a
// million distinct names outgrows, and an input of 64 MiB does before the
// analysis starts; the next call, in a new instance, answers.
test('running out of memory ends the call with an error, and the next call answers', () => {
  const script = `
    import { Analyser } from ${JSON.stringify(analyserFile)};
    import fs from 'node:fs';
    const a = await Analyser.load(fs.readFileSync(${JSON.stringify(moduleFile)}));
    const names = Array.from({ length: 1000000 }, (_, i) => 'n' + i).join(' = ');
    console.log(JSON.stringify(a.analyse(names + ';', 'report')));
    console.log(JSON.stringify(a.analyseBytes(new Uint8Array(64 << 20), 'report')));
    console.log(JSON.stringify(a.analyse('int x, *p; p = &x;', 'report')));`;
  const run = spawnSync(process.execPath, ['--wasm-max-mem-pages=768', '--input-type=module', '-e', script]);
  assert.equal(run.status, 0, String(run.stderr));
  const [failed, tooLarge, answered] = String(run.stdout).trim().split('\n').map((line) => JSON.parse(line));
  assert.deepEqual(failed, { error: 'out of memory' });
  assert.deepEqual(tooLarge, { error: 'out of memory' });
  assert.equal(answered.output, native(['-'], 'int x, *p; p = &x;').toString());
});
