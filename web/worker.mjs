// The playground's worker: the module, built into this script, answers each
// request in turn: the editor's view ('view', viewAnswer()), the relations
// and the joins ('parts', partsAnswer()), or an output as its text. It first hands its page
// the compiled module, with which the page analyses small programs itself.
import { Analyser } from '../src/wasm/analyser.mjs';
import moduleBytes from './aliasclasses.wasm';
import { partsAnswer, viewAnswer } from './answer.mjs';

const compiled = WebAssembly.compile(moduleBytes);
compiled.then((module) => postMessage({ module }));
const analyser = compiled.then((module) => Analyser.of(module));

const answerOf = (module, { what, source, file }) => {
  if (what === 'view') return viewAnswer(module.view(source, file));
  if (what === 'parts') return partsAnswer(module.parts(source));
  return module.analyse(source, what, file);
};
// The places' arrays are handed over, not copied.
const answer = async (request) => {
  const reply = { id: request.id, ...answerOf(await analyser, request) };
  postMessage(reply, reply.places ? Object.values(reply.places).map((a) => a.buffer) : []);
};
// A fault of the module itself is answered too, so that the page says so
// and goes on asking.
onmessage = ({ data }) => answer(data).catch((e) => postMessage({ id: data.id, error: String(e.message ?? e) }));
