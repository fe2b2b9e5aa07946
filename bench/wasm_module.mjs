// The WebAssembly module beside the command: the time of the report and
// of --json for a few shapes of the generator, the command's wall time
// (a process, reading the file) and the module's analyseBytes in this Node
// process (the source already in memory), best of five runs of each.
//
//   node bench/wasm_module.mjs [BUILD] [SIZES] [SHAPES]
//   (BUILD defaults to build, SIZES to 1M,16M, SHAPES to mix,distinct-names,wide-structs)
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
  return least.toFixed(0);
}

function command(args) {
  const r = spawnSync(tool, args, { stdio: ['ignore', 'ignore', 'pipe'] });
  if (r.status !== 0) throw new Error(`aliasclasses ${args.join(' ')}: ${r.stderr}`);
}

function module(source, what) {
  const { error } = analyser.analyseBytes(source, what, 'input.c');
  if (error !== undefined) throw new Error(`the module: ${error}`);
}

console.log('| input | command, report | module, report | command, --json | module, --json |');
console.log('| --- | ---: | ---: | ---: | ---: |');
for (const shape of shapes) {
  for (const size of sizes) {
    const file = join(dir, `${shape}-${size}.c`);
    const source = execFileSync(join(build, 'bench', 'aliasclasses-gen'), [shape, size], { maxBuffer: 1 << 30 });
    writeFileSync(file, source);
    const times = [best(() => command([file])), best(() => module(source, 'report')),
                   best(() => command(['--json', file])), best(() => module(source, 'json'))];
    console.log(`| \`${shape}\` ${size} | ${times.map((t) => `${t} ms`).join(' | ')} |`);
  }
}
rmSync(dir, { recursive: true, force: true });
