// The module's WASI under Node: node:wasi's own, for an Analyser that runs
// in a Node program (the playground's build, the module's tests).
//
//   const analyser = await Analyser.load(bytes, nodeWasi);
//
// The imports are built from `wasiImport`, which every Node with node:wasi
// has; getImportObject() came only with Node 20.
import { WASI } from 'node:wasi';

export function nodeWasi() {
  const wasi = new WASI({ version: 'preview1' });
  return {
    imports: { wasi_snapshot_preview1: wasi.wasiImport },
    start: (instance) => wasi.initialize(instance),
  };
}
