// The page of build/web: the module analyses the program as it is typed,
// and the chosen output is shown under it.
import { Analyser } from './analyser.mjs';

const source = document.getElementById('source');
const what = document.getElementById('what');
const output = document.getElementById('output');

// Opened from a file, the browser fetches no module: the page says how to serve it.
async function load() {
  try {
    const response = await fetch(new URL('aliasclasses.wasm', import.meta.url));
    if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
    return await Analyser.load(await response.arrayBuffer());
  } catch (e) {
    output.classList.add('error');
    output.textContent = `The module could not be loaded (${e.message}): serve this folder, ` +
      'for example with python3 -m http.server -d build/web';
    return null;
  }
}
const analyser = await load();

function show() {
  const answer = analyser.analyse(source.value, what.value, 'input.c');
  output.classList.toggle('error', answer.error !== undefined);
  output.textContent = answer.error !== undefined ? `aliasclasses: ${answer.error}` : answer.output;
}

if (analyser) {
  source.addEventListener('input', show);
  what.addEventListener('change', show);
  show();
}
