// The data module: the one part of the script that knows how the embedded
// data is laid out. It comes in JSON blocks: what the page draws from (the
// source, its places, the paths, the classes), read at load, with the
// warnings in blocks of their own (warnings-0, warnings-1, ...: a browser
// holds no string longer than about 512 MiB, so no block is let grow
// near that); the relations, read when a class is first pinned; and the
// joins, read when a chain is first asked for; for a page answers sooner
// without what it does not need yet. Their long lists of numbers are strings
// of small differences (numbersIn), read into typed arrays of the numbers
// they stand for; everything else reads them through the named records and
// accessors below.
// The numbers of a string of them (the page's long lists), each followed
// by a comma, an empty one 0, read a character at a time into a typed array.
function numbersIn(text) {
  let count = 0;
  for (let at = text.indexOf(','); at >= 0; at = text.indexOf(',', at + 1)) ++count;
  const numbers = new Int32Array(count);
  for (let i = 0, at = 0; i < count; ++i) {
    let v = 0, sign = 1;
    for (let c = text.charCodeAt(at++); c !== 44; c = text.charCodeAt(at++)) {
      if (c === 45) sign = -1;
      else v = v * 10 + c - 48;
    }
    numbers[i] = sign * v;
  }
  return numbers;
}

// Differences from the one before (the first from 0) made the numbers again.
function sums(differences) {
  for (let i = 1; i < differences.length; ++i) differences[i] += differences[i - 1];
  return differences;
}

// The relations in element order, three numbers each: the element's
// difference from the one before, the label number, and the target's
// difference from the element; one with no target (-1 here) has the first
// as -1 - difference. As three columns: owner, label and target.
function relationColumns(text) {
  const R = numbersIn(text), count = R.length / 3;
  const columns = { count, owner: new Int32Array(count), label: new Int32Array(count), target: new Int32Array(count) };
  for (let r = 0, owner = 0; r < count; ++r) {
    const gap = R[3 * r], none = gap < 0;
    owner += none ? -1 - gap : gap;
    columns.owner[r] = owner;
    columns.label[r] = R[3 * r + 1];
    columns.target[r] = none ? -1 : owner + R[3 * r + 2];
  }
  return columns;
}

// The joins, eight numbers each: a and b, each the difference from the
// join before's; x less a and y less b; then 0, the line's difference from
// the assignment join before's and the column for an assignment's join, or
// the distance back to the join it was carried from and c and n, each the
// difference from the carried join before's; and which of a (0) and b (1)
// hangs by it from the other in the forest. As seven numbers a join (a, b,
// x, y, then -1, line and column, or from, c and n), and the forest by
// path: the join that links it to its parent, -1 for a root.
function joinsIn(text, pathCount) {
  const numbers = numbersIn(text), count = numbers.length / 8;
  const J = new Int32Array(7 * count), parentJoin = new Int32Array(pathCount).fill(-1);
  let a = 0, b = 0, line = 0, c = 0, n = 0;
  for (let j = 0; j < count; ++j) {
    const k = 7 * j, N = numbers.subarray(8 * j, 8 * j + 8);
    a = J[k] = a + N[0];
    b = J[k + 1] = b + N[1];
    J[k + 2] = a + N[2];
    J[k + 3] = b + N[3];
    if (N[4] === 0) {
      J[k + 4] = -1;
      line = J[k + 5] = line + N[5];
      J[k + 6] = N[6];
    } else {
      J[k + 4] = j - N[4];
      c = J[k + 5] = c + N[5];
      n = J[k + 6] = n + N[6];
    }
    parentJoin[N[7] ? b : a] = j;
  }
  return { joins: J, parentJoin };
}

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
    const representatives = sums(numbersIn(raw.representatives));
    // The places, `placeCount` of them, three numbers each: the gap from the
    // end of the place before in the UTF-16 units of the shown source, the
    // length less that of the path's text, and the path's difference from
    // the place before's; a part of a place on a line after its first has
    // the gap as -1 - gap. A host that has the source gives them apart, as
    // the three arrays made: start, end and path of each, as offsets into
    // its text.
    const given = host.places?.();
    const placeCount = given ? given.start.length : raw.placeCount;
    const placeStart = given?.start ?? new Int32Array(placeCount), placeEnd = given?.end ?? new Int32Array(placeCount);
    const placePath = given?.path ?? new Int32Array(placeCount);
    const places = given ? null : numbersIn(raw.places);
    for (let i = 0, end = 0, path = 0; !given && i < placeCount; ++i) {
      const gap = places[3 * i], part = gap < 0;
      path += places[3 * i + 2];
      placeStart[i] = end + (part ? -1 - gap : gap);
      end = placeEnd[i] = placeStart[i] + raw.paths[path].length + places[3 * i + 1];
      placePath[i] = part ? -1 - path : path;
    }
    raw.places = null;

    // The relations, and the joins with their forest, are read when first
    // asked for, each into a typed array of the numbers they stand for.
    const later = (id, decode) => {
      let data = null;
      return () => (data ||= decode(parse(id)));
    };
    const links = later('aliasclasses-relations', (data) => ({ labels: data.labels, columns: relationColumns(data.relations) }));
    const forest = later('aliasclasses-joins', (data) => joinsIn(data.joins, raw.paths.length));
    const joinRecord = (j) => {
      const J = forest().joins.subarray(7 * j, 7 * j + 7);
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
      representatives,
      // The command's words for a class and an explanation, each a pattern
      // with holes %1, %2, ..., and the sizes at which it shortens a class.
      wording: raw.wording,
      get labels() {
        return links().labels; // texts, by label number
      },
      // The relations of each element come one after another, in element
      // order; `relationColumns()` gives them as the typed arrays owner,
      // label and target, with their count, for the loops over them all.
      relationColumns: () => links().columns,
      relationOwner: (r) => links().columns.owner[r],
      relationLabel: (r) => links().columns.label[r],
      relationTarget: (r) => links().columns.target[r],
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
      // Past the warnings that the list shows: what the list says of the
      // others, what the margin says on a line that holds any, and those
      // lines, ascending (a string of gaps each followed by a comma, the
      // first from 0); null and none when the list shows them all.
      warningsLeftOut: raw.warningsLeftOut ?? null,
      leftOutHere: raw.leftOutHere ?? null,
      leftOutLines: [...sums(numbersIn(raw.leftOutLines ?? ''))],
      // All the data, as one JSON object, the warnings after the classes, the
      // numbers of the relations and the joins as they stand for.
      json: () => {
        const { owner, label, target } = links().columns, { joins, parentJoin } = forest();
        const relations = [];
        for (let r = 0; r < owner.length; ++r) relations.push(owner[r], label[r], target[r]);
        const data = parse('aliasclasses-data');
        data.representatives = [...representatives];
        return [JSON.stringify(data).slice(0, -1),
          `"warnings":[${warningBlocks.map((id) => block(id).slice(1, -1)).filter(Boolean).join(',')}]`,
          `"labels":${JSON.stringify(links().labels)}`, `"relations":${JSON.stringify(relations)}`,
          `"joins":${JSON.stringify([...joins])}`, `"parentJoin":${JSON.stringify([...parentJoin])}}`].join(',');
      },
    };
  })();
  return model;
}
