// The data module: the one part of the script that knows how the embedded
// data is laid out. The JSON block keeps it compact (numbers, and flat
// arrays where a record has a fixed size); everything else reads it through
// the named records and accessors below.
const model = (() => {
  const raw = JSON.parse(document.getElementById('aliasclasses-data').textContent);
  const rel = raw.relations; // triples: element, label number, target (-1: none)
  // A join is [a, b, x, y, line, column] when an assignment made it, and
  // [a, b, x, y, from, c, n] when it was carried from the join `from`.
  const joins = raw.joins;
  const joinRecord = (J) => {
    const common = { a: J[0], b: J[1], x: J[2], y: J[3] };
    if (J.length === 6) return { ...common, byAssignment: true, line: J[4], column: J[5] };
    return { ...common, byAssignment: false, from: J[4], c: J[5], n: J[6] };
  };
  // The places, as [gap, length, path] each: the gap from the end of the
  // place before, in the UTF-16 units of the shown source; a part of a place
  // on a line after its first has the path -1 - path.
  const P = raw.places, placeCount = P.length / 3;
  const placeStart = new Int32Array(placeCount), placeEnd = new Int32Array(placeCount);
  const placePath = new Int32Array(placeCount);
  for (let i = 0, end = 0; i < placeCount; ++i) {
    placeStart[i] = end + P[3 * i];
    end = placeEnd[i] = placeStart[i] + P[3 * i + 1];
    placePath[i] = P[3 * i + 2];
  }
  raw.places = null;
  return {
    file: raw.file,
    // The source as the page shows it, each of its `lineCount` lines ended by
    // a newline; the widest is `columns` wide.
    text: raw.source,
    lineCount: raw.lines,
    columns: raw.columns,
    placeCount,
    placeStart, // offsets into `text`, by place in document order
    placeEnd,
    placePath: (i) => (placePath[i] < 0 ? -1 - placePath[i] : placePath[i]),
    isPart: (i) => placePath[i] < 0,
    paths: raw.paths, // texts, by element
    classes: raw.classes, // members, by class in report order
    representatives: raw.representatives,
    labels: raw.labels, // texts, by label number
    // The relations of each element come one after another, in element order.
    relationCount: rel.length / 3,
    relationOwner: (r) => rel[3 * r],
    relationLabel: (r) => rel[3 * r + 1],
    relationTarget: (r) => rel[3 * r + 2],
    joinCount: joins.length,
    join: (j) => joinRecord(joins[j]),
    // The forest of joins: the join that links a path to its parent, which
    // is the join's other path (-1 for a root).
    parentJoin: (p) => raw.parentJoin[p],
    parent: (p) => {
      const j = raw.parentJoin[p];
      return j < 0 ? -1 : joins[j][0] === p ? joins[j][1] : joins[j][0];
    },
    warnings: raw.warnings.map(([line, column, message]) => ({ line, column, message })),
  };
})();
