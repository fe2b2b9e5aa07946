// The page's drawing in the playground: the data that `host` gives, in the
// editor's view of the source; returns what the playground asks of it
// (editor_view.js).
import { render as renderPage } from '../src/outputs/html/render.js';
import { editorView } from './editor_view.js';

export const render = (host) => renderPage(host, editorView).drawing;
