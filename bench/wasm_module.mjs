// The WebAssembly module beside the command on one thread: the time of the
// report and of --json for a few shapes of the generator, the command's
// wall time with -j1 (a process, reading the file, its output to
// /dev/null) and the module's analyseChunks in this Node process (the
// source already in memory, each chunk of the output taken and let go),
// best of five runs of each, with the module's time over the command's,
// and the module's linear memory after its --json (in an instance of its
// own) beside the size of that output.
//
//   node bench/wasm_module.mjs [BUILD] [SIZES] [SHAPES]
//   (BUILD defaults to build, SIZES to 1M,16M, SHAPES to mix,distinct-names,wide-structs)
//
// Target: the module within 1.3 times the command at 16M, for both.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { Analyser } from '../src/wasm/analyser.mjs';

const build = resolve(process.argv[2] || 'build');
const sizes = (process.argv[3] || '1M,16M').split(',');
const shapes = (process.argv[4] || 'mix,distinct-names,wide-structs').split(',');
const kRuns = 5;
const tool = join(build, 'aliasclasses');
const analyser = await Analyser.load(readFileSync(join(build, 'wasm', 'aliasclasses.wasm')));
const dir = mkdtempSync(join(tmpdir(), 'aliasclasses-wasm-bench-'));

function best(run) {
  let least = Infinity;
  for (let i = 0; i < kRuns; ++i) {
    const start = process.hrtime.bigint();
    run();
    least = Math.min(least, Number(process.hrtime.bigint() - start) / 1e6);
  }
  return least;
}

function command(args) {
  const r = spawnSync(tool, ['-j1', ...args], { stdio: ['ignore', 'ignore', 'pipe'] });
  if (r.status !== 0) throw new Error(`aliasclasses ${args.join(' ')}: ${r.stderr}`);
}

function module(source, what) {
  let bytes = 0;
  const { error } = analyser.analyseChunks(source, what, 'input.c', (chunk) => (bytes += chunk.length));
  if (error !== undefined) throw new Error(`the module: ${error}`);
  return bytes;
}

const ms = (t) => `${t.toFixed(0)} ms`;
console.log('| input | command, report | module, report | × | command, --json | module, --json | × | module\'s memory after --json | --json |');
console.log('| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |');
for (const shape of shapes) {
  for (const size of sizes) {
    const file = join(dir, `${shape}-${size}.c`);
    const source = execFileSync(join(build, 'bench', 'aliasclasses-gen'), [shape, size], { maxBuffer: 1 << 30 });
    writeFileSync(file, source);
    const report = [best(() => command([file])), best(() => module(source, 'report'))];
    const json = [best(() => command(['--json', file])), best(() => module(source, 'json'))];
    // A new instance, whose memory has grown for this --json alone.
    analyser.instance = null;
    const output = module(source, 'json'), memory = analyser.instance.exports.memory.buffer.byteLength;
    console.log(`| \`${shape}\` ${size} | ${ms(report[0])} | ${ms(report[1])} | ${(report[1] / report[0]).toFixed(2)} | ` +
                `${ms(json[0])} | ${ms(json[1])} | ${(json[1] / json[0]).toFixed(2)} | ${(memory / 2 ** 20).toFixed(0)} MiB | ` +
                `${(output / 2 ** 20).toFixed(0)} MiB |`);
  }
}
rmSync(dir, { recursive: true, force: true });
