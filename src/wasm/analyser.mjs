// The host of the WebAssembly module (aliasclasses.wasm): analyse(source,
// what, file) gives the output the command gives for `--json` (what
// "json"), the report ("report"), `--dot` ("dot") or `--html` ("html") of
// the file named `file` ("-" for standard input) that holds `source`, or
// ("html-data") the data of the `--html` page alone: a line of JSON for its
// summary, then one for each of its data blocks (web/answer.mjs reads them).
//
//   const analyser = await Analyser.load(bytesOfTheModule);
//   const { output, error } = analyser.analyse('int x, *p; p = &x;', 'json', 'a.c');
//
// An analysis that cannot finish (out of memory, an input the scanner
// cannot read) gives `error`, its message, instead of `output`; the module
// cannot unwind such a call, so it traps, and the next call runs in a new
// instance. The source is a string (taken as UTF-8) or the bytes
// themselves; analyseBytes gives the output's bytes. The outputs are those
// the module names (its kinds(), the command's own table): `analyser.kinds`.
// The module hands its output over a chunk at a time as it writes it:
// analyseChunks gives each chunk to a function of the caller's, for an
// output too large to be held whole. For an editor, which has the source,
// view() and parts() give the page's data in two parts, each from an
// analysis of its own (below).

// The WASI calls the module imports, for a host with no WASI of its own (a
// browser). The analysis reads and writes no file: each call fails as on a
// descriptor that is not open.
const kBadDescriptor = 8;
function noFiles() {
  const fail = () => kBadDescriptor;
  const imports = {
    wasi_snapshot_preview1: new Proxy({}, { get: () => fail }),
  };
  return { imports, start: (instance) => instance.exports._initialize() };
}

export class Analyser {
  // `wasi` makes the imports of one instance and starts it: by default
  // noFiles(); under Node, node:wasi's WASI can do it (see the module's test).
  static async load(bytes, wasi = noFiles) {
    return new Analyser(await WebAssembly.compile(bytes), wasi);
  }

  // An analyser of a module compiled already (a WebAssembly.Module, which a
  // worker can pass to its page).
  static of(module, wasi = noFiles) {
    return new Analyser(module, wasi);
  }

  constructor(module, wasi) {
    this.module = module;
    this.wasi = wasi;
    this.instance = null;
    this.numbers = null;
  }

  // The names of the outputs, in the module's order.
  get kinds() {
    return [...this.kindNumbers().keys()];
  }

  // Each output's name and the number the module knows it by, read from
  // the module once.
  kindNumbers() {
    if (!this.numbers) {
      const names = this.text(this.exports().kinds()).split('\n').filter(Boolean);
      this.numbers = new Map(names.map((name, i) => [name, i]));
    }
    return this.numbers;
  }

  analyse(source, what = 'json', file = '-') {
    const { output, error } = this.analyseBytes(source, what, file);
    return error !== undefined ? { error } : { output: new TextDecoder().decode(output) };
  }

  analyseBytes(source, what = 'json', file = '-') {
    return this.gathered((take) => this.analyseChunks(source, what, file, take));
  }

  // Gives each chunk of the output to `take` as the module writes it: a
  // view of the module's memory, valid only until `take` returns. Returns
  // {} once the output is whole, or { error }.
  analyseChunks(source, what, file, take) {
    const number = this.kindNumbers().get(what);
    if (number === undefined) throw new RangeError(`no output named ${what}`);
    return this.call(take, (exports) => {
      this.give(exports, source, file);
      exports.analyse(number);
    });
  }

  // For a host that has the source itself (the playground's editor): the
  // page's data without the source, its places as offsets into the source
  // as given, analysed for that alone (web/answer.mjs reads it); and apart,
  // for the same source, the page's relations and joins blocks, a line each.
  view(source, file = '-') {
    return this.gathered((take) => this.call(take, (exports) => {
      this.give(exports, source, file);
      exports.view();
    }));
  }

  parts(source) {
    return this.gathered((take) => this.call(take, (exports) => {
      this.give(exports, source, '-');
      exports.parts();
    }));
  }

  give(exports, source, file) {
    this.put(exports.name, new TextEncoder().encode(file));
    this.put(exports.input, typeof source === 'string' ? new TextEncoder().encode(source) : source);
  }

  // The output of `write`'s call as one array of bytes, or { error }.
  gathered(write) {
    const chunks = [];
    let size = 0;
    const { error } = write((chunk) => {
      chunks.push(chunk.slice());
      size += chunk.length;
    });
    if (error !== undefined) return { error };
    if (chunks.length === 1) return { output: chunks[0] };
    const output = new Uint8Array(size);
    for (let at = 0, k = 0; k < chunks.length; at += chunks[k].length, chunks[k++] = null) output.set(chunks[k], at);
    return { output };
  }

  // Runs `run(exports)`, the chunks it writes given to `take`: {} when it
  // returns, { error } when it ends with one of the analysis's errors.
  call(take, run) {
    const exports = this.exports();
    try {
      this.take = take;
      run(exports);
      return {};
    } catch (e) {
      if (!(e instanceof WebAssembly.RuntimeError)) throw e;
      const message = exports.failure();
      const error = message === 0 ? null : this.text(message);
      this.instance = null;
      if (error === null) throw e;
      return { error };
    } finally {
      this.take = null;
    }
  }

  exports() {
    if (!this.instance) {
      const { imports, start } = this.wasi();
      const output = { write: (at, size) => this.take(this.bytes(at, size)) };
      this.instance = new WebAssembly.Instance(this.module, { ...imports, aliasclasses: output });
      start(this.instance);
    }
    return this.instance.exports;
  }

  // Copies `bytes` into the room that `room(size)` makes for them.
  put(room, bytes) {
    const at = room(bytes.length);
    this.bytes(at, bytes.length).set(bytes);
  }

  bytes(at, size) {
    return new Uint8Array(this.instance.exports.memory.buffer, at, size);
  }

  // The NUL-terminated text at `at`.
  text(at) {
    const memory = new Uint8Array(this.instance.exports.memory.buffer);
    let end = at;
    while (memory[end] !== 0) ++end;
    return new TextDecoder().decode(memory.subarray(at, end));
  }
}
