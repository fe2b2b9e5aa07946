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
    const number = this.kindNumbers().get(what);
    if (number === undefined) throw new RangeError(`no output named ${what}`);
    const exports = this.exports();
    try {
      this.put(exports.name, new TextEncoder().encode(file));
      this.put(exports.input, typeof source === 'string' ? new TextEncoder().encode(source) : source);
      const size = exports.analyse(number);
      return { output: this.bytes(exports.output(), size).slice() };
    } catch (e) {
      if (!(e instanceof WebAssembly.RuntimeError)) throw e;
      const message = exports.failure();
      const error = message === 0 ? null : this.text(message);
      this.instance = null;
      if (error === null) throw e;
      return { error };
    }
  }

  exports() {
    if (!this.instance) {
      const { imports, start } = this.wasi();
      this.instance = new WebAssembly.Instance(this.module, imports);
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
