// The chain module: the wording of classes, relations and joins as the
// command's --explain writes it, and the chain of joins between two paths
// of one class, found in the forest of joins.
const { labels } = model;

// The forest of joins, each tree rooted at its class's first member:
// parent, the join to it, and depth, so that a chain is found by climbing
// from both ends.
const parent = new Int32Array(paths.length).fill(-1);
const parentJoin = new Int32Array(paths.length).fill(-1);
const depth = new Int32Array(paths.length);
(() => {
  const degree = new Int32Array(paths.length + 1);
  for (let j = 0; j < model.joinCount; ++j) {
    const [a, b] = model.joinSides(j);
    degree[a + 1]++, degree[b + 1]++;
  }
  for (let e = 0; e < paths.length; ++e) degree[e + 1] += degree[e];
  const next = degree.slice(0, paths.length);
  const neighbour = new Int32Array(2 * model.joinCount), via = new Int32Array(2 * model.joinCount);
  for (let id = 0; id < model.joinCount; ++id) {
    const [a, b] = model.joinSides(id);
    neighbour[next[a]] = b, via[next[a]++] = id;
    neighbour[next[b]] = a, via[next[b]++] = id;
  }
  const seen = new Uint8Array(paths.length), queue = new Int32Array(paths.length);
  for (const members of classes) {
    let head = 0, tail = 0;
    queue[tail++] = members[0];
    seen[members[0]] = 1;
    while (head < tail) {
      const p = queue[head++];
      for (let i = degree[p]; i < degree[p + 1]; ++i) {
        const q = neighbour[i];
        if (seen[q]) continue;
        seen[q] = 1, parent[q] = p, parentJoin[q] = via[i], depth[q] = depth[p] + 1;
        queue[tail++] = q;
      }
    }
  }
})();

const quoted = (p) => `'${paths[p]}'`;
const classText = (k) => `{ ${classes[k].map((m) => paths[m] + ' ').join(' , ')}}`;
const relationText = (r) => {
  const label = labels[model.relationLabel(r)];
  return `(${label === '*' ? '"*"' : `'${label}'`}, ${quoted(model.relationTarget(r))})`;
};
// An assignment that joins is one of two paths, whose texts are its sides'.
const assignmentText = (J) => `${paths[J.a]} = ${paths[J.b]}`;
// The cause of join j; `first` is the path the reader comes from, whose relation is named first.
const cause = (j, first) => {
  const J = model.join(j);
  if (J.byAssignment) return `assignment '${assignmentText(J)}' at line ${J.line}`;
  const [c, n] = first === J.a ? [J.c, J.n] : [J.n, J.c];
  const of = (r) => `${relationText(r)} of ${quoted(model.relationOwner(r))}`;
  return `carried from join ${J.from + 1} along ${of(c)} and ${of(n)}`;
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

// The steps [from, to, join] from a to b, two paths of one class.
const chain = (a, b) => {
  const up = [], down = [];
  let x = a, y = b;
  const climbX = () => (up.push([x, parent[x], parentJoin[x]]), (x = parent[x]));
  const climbY = () => (down.push([parent[y], y, parentJoin[y]]), (y = parent[y]));
  while (depth[x] > depth[y]) climbX();
  while (depth[y] > depth[x]) climbY();
  while (x !== y) climbX(), climbY();
  return up.concat(down.reverse());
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
const joinLink = (id) => link(`join ${id + 1}`, () => showLine(model.join(rootJoin(id)).line), 'join');

// The lines that say why a and b alias, as --explain A,B gives them.
const whyLines = (a, b) => {
  const lines = [];
  if (a === b) {
    lines.push(el('p', {}, `${quoted(a)} and ${quoted(b)} are the same path, in the class ${classText(classOf[a])}`));
    return lines;
  }
  if (classOf[a] !== classOf[b]) {
    lines.push(el('p', {}, `${quoted(a)} and ${quoted(b)} are in different classes: ${classText(classOf[a])} and ${
      classText(classOf[b])}`));
    return lines;
  }
  const steps = chain(a, b);
  lines.push(el('p', {}, `${quoted(a)} and ${quoted(b)} are in one class: ${classText(classOf[a])}`),
             el('p', {}, `Chain of joins from ${quoted(a)} to ${quoted(b)}:`),
             el('ol', { id: 'chain-steps' }, ...steps.map(([from, to, id]) =>
               el('li', {}, `${quoted(from)} - ${quoted(to)}: `, joinLink(id), `, ${cause(id, from)}`))));
  const earlier = sources(steps);
  if (earlier.length) {
    lines.push(el('p', {}, 'Earlier joins they were carried from:'),
               el('ol', { id: 'chain-sources' }, ...earlier.map((id) => {
                 const J = model.join(id);
                 return el('li', {}, joinLink(id), `: ${quoted(J.a)} - ${quoted(J.b)}, ${cause(id, J.a)}, ` +
                           `which joined the classes of ${quoted(J.x)} and ${quoted(J.y)}`);
               })));
  }
  return lines;
};
