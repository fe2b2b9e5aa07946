// The chain module: classes, relations and joins in the command's words,
// which the page's data carries, and the chain of joins between two paths
// of one class, found in the forest of joins that the command wrote.
export function createChain(model, marks, view) {
  const { paths, classes, classOf, el, link } = marks;
  const { showLine } = view;
  const words = model.wording;
  // The pieces of the pattern of `name` with each hole %N filled by the Nth
  // of `parts`, texts or elements.
  const fill = (name, ...parts) =>
    words[name].split(/%(\d)/).map((piece, i) => (i % 2 ? parts[Number(piece) - 1] : piece)).filter((p) => p !== '');
  const say = (name, ...parts) => fill(name, ...parts).join('');
  const quoted = (p) => say('quoted', paths[p]);
  // A class as a report line shows it, each member as `name` gives it. One
  // too long for an explanation is named, unless `whole`, by its first
  // members and its size, as --explain names it.
  const isLong = (k) => classes[k].length > words.classListed;
  const classText = (k, whole = false, name = (m) => paths[m]) => {
    const members = classes[k];
    const named = (list) => list.map((m) => name(m) + words.memberEnd).join(words.memberSeparator);
    if (whole || !isLong(k)) return words.classOpen + named(members) + words.classClose;
    return words.classOpen + named(members.slice(0, words.classShown)) + words.classCut +
      say('classCutNote', members.length, words.classShown);
  };
  const relationText = (r) => {
    const label = model.labels[model.relationLabel(r)];
    return say('relation', label === '*' ? words.dereference : say('quoted', label), quoted(model.relationTarget(r)));
  };
  // The cause of join j; `first` is the path the reader comes from, whose relation is named first.
  const cause = (j, first) => {
    const J = model.join(j);
    // An assignment that joins is one of two paths, whose texts are its sides'.
    if (J.byAssignment) return say('byAssignment', say('assignmentText', paths[J.a], paths[J.b]), J.line);
    const [c, n] = first === J.a ? [J.c, J.n] : [J.n, J.c];
    return say('carried', J.from + 1, relationText(c), quoted(model.relationOwner(c)), relationText(n),
               quoted(model.relationOwner(n)));
  };
  // The join a carried join came from, or -1 for an assignment's own.
  const fromOf = (j) => {
    const J = model.join(j);
    return J.byAssignment ? -1 : J.from;
  };
  // The assignment join that a join comes from, following carried joins back.
  const rootJoin = (j) => {
    for (let from = fromOf(j); from >= 0; from = fromOf(j)) j = from;
    return j;
  };

  // The steps [from, to, join] from a to b, two paths of one class. The two
  // ends climb the forest of joins in turn until one reaches a path the other
  // passed, so the cost follows the chain, not the class.
  const chain = (a, b) => {
    const ends = [{ path: [a], at: new Map([[a, 0]]) }, { path: [b], at: new Map([[b, 0]]) }];
    let meet = a === b ? a : -1;
    for (let moved = true; meet < 0 && moved;) {
      moved = false;
      for (let side = 0; side < 2 && meet < 0; ++side) {
        const self = ends[side], up = model.parent(self.path[self.path.length - 1]);
        if (up < 0) continue;
        moved = true;
        self.at.set(up, self.path.length);
        self.path.push(up);
        if (ends[1 - side].at.has(up)) meet = up;
      }
    }
    const steps = [];
    if (meet < 0) return steps;
    const step = (p) => [p, model.parent(p), model.parentJoin(p)];
    for (let i = 0; i < ends[0].at.get(meet); ++i) steps.push(step(ends[0].path[i]));
    for (let i = ends[1].at.get(meet); i > 0; --i) {
      const [to, from, join] = step(ends[1].path[i - 1]);
      steps.push([from, to, join]);
    }
    return steps;
  };
  // The earlier joins the carried steps come from, back to their assignments, in join order.
  const sources = (steps) => {
    const inSteps = new Set(steps.map((s) => s[2])), walked = new Set(), out = [];
    for (const [, , id] of steps) {
      for (let j = fromOf(id); j >= 0 && !walked.has(j); j = fromOf(j)) {
        walked.add(j);
        if (!inSteps.has(j)) out.push(j);
      }
    }
    return out.sort((p, q) => p - q);
  };
  const joinLink = (id) => {
    const a = link(say('join', id + 1), () => showLine(model.join(rootJoin(id)).line), 'join');
    a.title = `The ${id + 1}${ordinal(id + 1)} time two classes became one; go to the assignment it comes from`;
    return a;
  };
  const ordinal = (n) => (n % 100 >= 11 && n % 100 <= 13 ? 'th' : ['th', 'st', 'nd', 'rd'][n % 10] ?? 'th');

  // The lines that say why a and b alias, as --explain A,B gives them; with
  // `whole`, a long class is written out whole. `again(whole)` shows them anew.
  const whyLines = (a, b, whole, again) => {
    const lines = [];
    const [ka, kb] = [classOf[a], classOf[b]];
    const text = (k) => classText(k, whole);
    // After the first line, for a class named in part, a button that shows it whole.
    const first = (line) => {
      lines.push(el('p', {}, line));
      if (whole || !(isLong(ka) || isLong(kb))) return;
      const all = el('button', { type: 'button', className: 'more' }, 'Show the classes whole');
      all.addEventListener('click', () => again(true));
      lines.push(all);
    };
    if (a === b) {
      first(say('samePath', quoted(a), quoted(b), text(ka)));
      return lines;
    }
    if (ka !== kb) {
      first(say('differentClasses', quoted(a), quoted(b), text(ka), text(kb)));
      return lines;
    }
    const steps = chain(a, b);
    first(say('oneClass', quoted(a), quoted(b), text(ka)));
    lines.push(el('p', {}, say('chainFrom', quoted(a), quoted(b))),
               el('ol', { id: 'chain-steps' }, ...steps.map(([from, to, id]) =>
                 el('li', {}, ...fill('step', quoted(from), quoted(to), joinLink(id), cause(id, from))))));
    const earlier = sources(steps);
    if (earlier.length) {
      lines.push(el('p', {}, say('earlierHeading')),
                 el('ol', { id: 'chain-sources' }, ...earlier.map((id) => {
                   const J = model.join(id);
                   return el('li', {}, ...fill('earlier', joinLink(id), quoted(J.a), quoted(J.b), cause(id, J.a),
                                               quoted(J.x), quoted(J.y)));
                 })));
    }
    return lines;
  };
  return { isLong, quoted, classText, chain, cause, rootJoin, whyLines };
}
