// The data module: the one part of the script that knows how the embedded
// data is laid out. It comes in JSON blocks: what the page draws from (the
// source, its places, the paths, the classes), read at load, with the
// warnings in blocks of their own (warnings-0, warnings-1, ...: a browser
// holds no string longer than about 512 MiB, so no block is let grow
// near that); the relations, read when a class is first pinned; and the
// joins, read when a chain is first asked for; for a page answers sooner
// without what it does not need yet. Both keep to numbers and flat arrays where
// a record has a fixed size; everything else reads them through the named
// records and accessors below.
export function readModel(host) {
  const model = (() => {
    // A block as its value. One that the browser cannot read (one past the
    // longest string it holds reads as less than it is) is told to the
    // host, and the drawing stops there.
    const block = host.block;
    const parse = (id) => {
      try {
        return JSON.parse(block(id));
      } catch (e) {
        host.unreadable?.(id);
        throw e;
      }
    };
    const raw = parse('aliasclasses-data');
    const warningBlocks = [];
    for (let k = 0; block(`aliasclasses-warnings-${k}`) != null; ++k) warningBlocks.push(`aliasclasses-warnings-${k}`);
    // The places, `placeCount` of them, in a string as numbers each followed
    // by a comma: gap, length and path of each, the gap from the end of the
    // place before in the UTF-16 units of the shown source; a part of a place
    // on a line after its first has the path -1 - path. They are read straight
    // into typed arrays, a character at a time.
    // A host that has the source gives them apart, as the three arrays
    // made: start, end and path of each, as offsets into its text.
    const given = host.places?.();
    const placeCount = given ? given.start.length : raw.placeCount, places = raw.places;
    const placeStart = given?.start ?? new Int32Array(placeCount), placeEnd = given?.end ?? new Int32Array(placeCount);
    const placePath = given?.path ?? new Int32Array(placeCount);
    let at = 0;
    const next = () => {
      let v = 0, sign = 1;
      for (let c = places.charCodeAt(at++); c !== 44 && at <= places.length; c = places.charCodeAt(at++)) {
        if (c === 45) sign = -1;
        else v = v * 10 + c - 48;
      }
      return sign * v;
    };
    for (let i = 0, end = 0; !given && i < placeCount; ++i) {
      placeStart[i] = end + next();
      end = placeEnd[i] = placeStart[i] + next();
      placePath[i] = next();
    }
    raw.places = null;

    // The relations are triples: element, label number, target (-1: none). A
    // join is seven numbers: a, b, x, y, then -1, line and column when an
    // assignment made it, and from, c and n when it was carried from the join
    // `from`.
    const later = (id) => {
      let data = null;
      return () => (data ||= parse(id));
    };
    const links = later('aliasclasses-relations'), forest = later('aliasclasses-joins');
    // The relations as three columns, made once.
    let columns = null;
    const relationColumns = () => {
      if (columns) return columns;
      const R = links().relations, count = R.length / 3;
      columns = { count, owner: new Int32Array(count), label: new Int32Array(count), target: new Int32Array(count) };
      for (let r = 0; r < count; ++r) {
        columns.owner[r] = R[3 * r];
        columns.label[r] = R[3 * r + 1];
        columns.target[r] = R[3 * r + 2];
      }
      links().relations = null;
      return columns;
    };
    const joinRecord = (j) => {
      const J = forest().joins.slice(7 * j, 7 * j + 7);
      const common = { a: J[0], b: J[1], x: J[2], y: J[3] };
      if (J[4] < 0) return { ...common, byAssignment: true, line: J[5], column: J[6] };
      return { ...common, byAssignment: false, from: J[4], c: J[5], n: J[6] };
    };
    return {
      file: raw.file,
      // The source as the page shows it, each of its `lineCount` lines ended by
      // a newline; the widest is `columns` wide. A host that has the source
      // itself (the playground's editor) gets data without it, whose places
      // are offsets into the source as it is, and gives it.
      text: raw.source ?? host.source(raw.lines),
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
      get labels() {
        return links().labels; // texts, by label number
      },
      // The relations of each element come one after another, in element
      // order; `relationColumns()` gives them as the typed arrays owner,
      // label and target, with their count, for the loops over them all.
      relationColumns,
      relationOwner: (r) => relationColumns().owner[r],
      relationLabel: (r) => relationColumns().label[r],
      relationTarget: (r) => relationColumns().target[r],
      get joinCount() {
        return forest().joins.length / 7;
      },
      join: joinRecord,
      // The forest of joins: the join that links a path to its parent, which
      // is the join's other path (-1 for a root).
      parentJoin: (p) => forest().parentJoin[p],
      parent: (p) => {
        const j = forest().parentJoin[p], J = forest().joins;
        return j < 0 ? -1 : J[7 * j] === p ? J[7 * j + 1] : J[7 * j];
      },
      warnings: warningBlocks.flatMap((id) => parse(id).map(([line, column, message, kind]) =>
        ({ line, column, message, kind }))),
      // All the data, as one JSON object, the warnings after the classes.
      json: () => [block('aliasclasses-data').slice(0, -1),
        `"warnings":[${warningBlocks.map((id) => block(id).slice(1, -1)).filter(Boolean).join(',')}]`,
        block('aliasclasses-relations').slice(1, -1), `${block('aliasclasses-joins').slice(1)}`].join(','),
    };
  })();
  return model;
}
