// The page's data as the module writes it, from its bytes: for 'html-data'
// a line for the summary and one for each of the page's data blocks (data,
// relations, joins, then the warnings in as many blocks as they take); for
// the editor's view (Analyser.view) the same without the relations and
// the joins, which the playground asks for apart (Analyser.parts). The blocks
// are left as text for the page's script to read when it needs them. Each
// line is decoded alone, for the whole may be longer than a browser's
// longest string (about 512 MiB) where no block is; a block that is longer
// still makes the answer an error that says so.
const kLongestText = (1 << 29) - 24;
const decoder = new TextDecoder();

const tooLarge = (bytes) =>
  `the program is too large for the playground: its page's data holds a part of ${Math.round(bytes / 2 ** 20)} MiB, ` +
  'more than the longest text a browser holds; the command analyses it';

// The lines of `output`, decoded, or { error } when one is too long.
function linesOf(output, longest) {
  const lines = [];
  for (let from = 0, at = output.indexOf(10); at >= 0; from = at + 1, at = output.indexOf(10, from)) {
    if (at - from > longest) return { error: tooLarge(at - from) };
    lines.push(decoder.decode(output.subarray(from, at)));
  }
  return { lines };
}

// `longest` is the longest block taken, in bytes.
export function pageAnswer({ output, error }, longest = kLongestText) {
  if (error !== undefined) return { error };
  const { lines, error: tooLong } = linesOf(output, longest);
  if (tooLong !== undefined) return { error: tooLong };
  const [summary, data, relations, joins, ...warnings] = lines;
  const blocks = { 'aliasclasses-data': data, 'aliasclasses-relations': relations, 'aliasclasses-joins': joins };
  warnings.forEach((block, k) => (blocks[`aliasclasses-warnings-${k}`] = block));
  return { summary: JSON.parse(summary), blocks };
}

// The editor's view: the summary, the data (with neither the source nor
// the places) and the warnings, a line each, then the places, three
// 32-bit little-endian numbers each (start, end, path), then their number
// likewise; the places as three arrays, for the page's script.
export function viewAnswer({ output, error }, longest = kLongestText) {
  if (error !== undefined) return { error };
  const view = new DataView(output.buffer, output.byteOffset, output.byteLength);
  const count = view.getUint32(output.length - 4, true), from = output.length - 4 - 12 * count;
  const { lines, error: tooLong } = linesOf(output.subarray(0, from), longest);
  if (tooLong !== undefined) return { error: tooLong };
  const [summary, data, ...warnings] = lines;
  const blocks = { 'aliasclasses-data': data };
  warnings.forEach((block, k) => (blocks[`aliasclasses-warnings-${k}`] = block));
  const start = new Int32Array(count), end = new Int32Array(count), path = new Int32Array(count);
  for (let i = 0, at = from; i < count; ++i, at += 12) {
    start[i] = view.getInt32(at, true);
    end[i] = view.getInt32(at + 4, true);
    path[i] = view.getInt32(at + 8, true);
  }
  return { summary: JSON.parse(summary), blocks, places: { start, end, path } };
}

// The relations and the joins (Analyser.parts), as the blocks of those names.
export function partsAnswer({ output, error }, longest = kLongestText) {
  if (error !== undefined) return { error };
  const { lines, error: tooLong } = linesOf(output, longest);
  if (tooLong !== undefined) return { error: tooLong };
  const [relations, joins] = lines;
  return { blocks: { 'aliasclasses-relations': relations, 'aliasclasses-joins': joins } };
}
