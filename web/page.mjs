// The page of build/web: the module analyses the program as it is typed,
// and the chosen output is shown under it.
import { Analyser } from './analyser.mjs';

const source = document.getElementById('source');
const what = document.getElementById('what');
const output = document.getElementById('output');

const response = await fetch(new URL('aliasclasses.wasm', import.meta.url));
const analyser = await Analyser.load(await response.arrayBuffer());

function show() {
  const answer = analyser.analyse(source.value, what.value, 'input.c');
  output.classList.toggle('error', answer.error !== undefined);
  output.textContent = answer.error !== undefined ? `aliasclasses: ${answer.error}` : answer.output;
}

source.addEventListener('input', show);
what.addEventListener('change', show);
show();
