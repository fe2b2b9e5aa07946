// The playground's worker: the module, built into this script, answers each
// request in turn. The page's data ('html-data') comes back as its four
// lines, the summary read and the blocks left as text for the page's
// script to read when it needs them; any other output as its text.
import { Analyser } from '../src/wasm/analyser.mjs';
import moduleBytes from './aliasclasses.wasm';

let analyser = null;
const answer = async ({ id, what, source, file }) => {
  analyser ??= await Analyser.load(moduleBytes);
  const { output, error } = analyser.analyse(source, what, file);
  if (error !== undefined) return postMessage({ id, error });
  if (what !== 'html-data') return postMessage({ id, output });
  const [summary, data, relations, joins] = output.split('\n');
  postMessage({
    id,
    summary: JSON.parse(summary),
    blocks: { 'aliasclasses-data': data, 'aliasclasses-relations': relations, 'aliasclasses-joins': joins },
  });
};
// A fault of the module itself is answered too, so that the page says so
// and goes on asking.
onmessage = ({ data }) => answer(data).catch((e) => postMessage({ id: data.id, error: String(e.message ?? e) }));
