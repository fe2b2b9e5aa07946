// The drawing of one set of data in a host's page: reads the data, marks
// its places, and sets up the panel and the keys, in a view of the source
// that the host chooses (see view.js). Returns the view, with whatever it
// gives its host besides.
import { readModel } from './data.js';
import { createMarks } from './marks.js';
import { checkedView } from './view.js';
import { createChain } from './chain.js';
import { createPanel } from './panel.js';
import { listen } from './keyboard.js';

export function render(host, makeView) {
  const model = readModel(host);
  // The marks redraw through the view, and a view may act through the
  // panel; both are made after and only called once the drawing is set up.
  const later = { view: null, panel: null };
  const marks = createMarks(host, model, { markDrawn: () => later.view.markDrawn() });
  const view = later.view = checkedView(makeView({ host, model, marks, later }), makeView.name);
  const explained = createChain(model, marks, view);
  const panel = later.panel = createPanel(host, model, marks, view, explained);
  listen(host, model, marks, view, panel);
  return view;
}
