// The page's data as the module writes it ('html-data'), from its bytes: a
// line for the summary and one for each of the page's data blocks (data,
// relations, joins, then the warnings in as many blocks as they take),
// which are left as text for the page's script to read when it needs them.
// Each line is decoded alone, for the whole may be longer than a browser's
// longest string (about 512 MiB) where no block is; a block that is longer
// still makes the answer an error that says so.
const kLongestText = (1 << 29) - 24;
const decoder = new TextDecoder();

const tooLarge = (bytes) =>
  `the program is too large for the playground: its page's data holds a part of ${Math.round(bytes / 2 ** 20)} MiB, ` +
  'more than the longest text a browser holds; the command analyses it';

// `longest` is the longest block taken, in bytes.
export function pageAnswer({ output, error }, longest = kLongestText) {
  if (error !== undefined) return { error };
  const lines = [];
  for (let from = 0, at = output.indexOf(10); at >= 0; from = at + 1, at = output.indexOf(10, from)) {
    if (at - from > longest) return { error: tooLarge(at - from) };
    lines.push(decoder.decode(output.subarray(from, at)));
  }
  const [summary, data, relations, joins, ...warnings] = lines;
  const blocks = { 'aliasclasses-data': data, 'aliasclasses-relations': relations, 'aliasclasses-joins': joins };
  warnings.forEach((block, k) => (blocks[`aliasclasses-warnings-${k}`] = block));
  return { summary: JSON.parse(summary), blocks };
}
