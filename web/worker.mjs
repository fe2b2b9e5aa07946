// The playground's worker: the module, built into this script, answers each
// request in turn: the page's data ('html-data') as pageAnswer() gives it,
// any other output as its text. It first hands its page the compiled
// module, with which the page analyses small programs itself.
import { Analyser } from '../src/wasm/analyser.mjs';
import moduleBytes from './aliasclasses.wasm';
import { pageAnswer } from './answer.mjs';

const compiled = WebAssembly.compile(moduleBytes);
compiled.then((module) => postMessage({ module }));
const analyser = compiled.then((module) => Analyser.of(module));

const answer = async ({ id, what, source, file }) => {
  const module = await analyser;
  postMessage({ id, ...(what === 'html-data' ? pageAnswer(module.analyseBytes(source, what, file))
                                              : module.analyse(source, what, file)) });
};
// A fault of the module itself is answered too, so that the page says so
// and goes on asking.
onmessage = ({ data }) => answer(data).catch((e) => postMessage({ id: data.id, error: String(e.message ?? e) }));
