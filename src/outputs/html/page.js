// The script of the --html page: the drawing of the page's own data, in
// the page's view of the source.
import { pageHost } from './page_host.js';
import { render } from './render.js';
import { sourceView } from './source.js';

render(pageHost, sourceView);
