// The page's data read back by its own reader (data.js), without a browser:
// its long lists of numbers are written as differences, and every join,
// relation, representative and place the reader makes of them must be the
// one the JSON document of the same input gives.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { readModel } from '../../src/outputs/html/data.js';
import { exampleNames, examples, run } from './page_helpers.mjs';

// A program whose ids go up and down: structures copied in a shuffled order
// (carried joins, their relations far apart), pointers assigned from the
// last to the first, a side split over lines, and a relation to no path.
function mixedProgram() {
  let seed = 7;
  const next = (n) => ((seed = (seed * 1103515245 + 12345) % 2147483648) % n);
  const lines = ['struct S { int *f; int *g; struct S *n; };'];
  for (let k = 0; k < 40; ++k) lines.push(`struct S s${k}; int *p${k}, x${k};`);
  for (let k = 39; k > 0; --k) lines.push(`p${k} = &x${k - 1};`, `s${k}.f = p${k};`);
  for (let k = 0; k < 60; ++k) lines.push(`s${next(40)} = s${next(40)};`);
  lines.push('p0 = &', 'x7;', 'y = & a b;', 's3.n->g = p5;');
  return `${lines.join('\n')}\n`;
}

const fixtures = () => [
  ...exampleNames().map((name) => ({ name, source: readFileSync(join(examples, `${name}.c`)) })),
  { name: 'mixed', source: mixedProgram() },
];

function modelOf(source) {
  const html = run(['--html', '-'], undefined, source).toString();
  const blocks = {};
  for (const [, id, text] of html.matchAll(/<script type="application\/json" id="([^"]+)">(.*?)<\/script>/gs)) blocks[id] = text;
  return readModel({ block: (id) => blocks[id] ?? null });
}

const documentOf = (source) => JSON.parse(run(['--json', '-'], undefined, source).toString());

test('every join and the forest read from the page are the document\'s', () => {
  for (const { name, source } of fixtures()) {
    const model = modelOf(source), doc = documentOf(source);
    assert.equal(model.joinCount, doc.joins.length, name);
    doc.joins.forEach((j, k) => {
      const read = model.join(k);
      const expected = { a: j.paths[0], b: j.paths[1], x: j.merge[0], y: j.merge[1] };
      if (j.cause === 'assignment') {
        const at = doc.assignments[j.assignment];
        Object.assign(expected, { byAssignment: true, line: at.line, column: at.column });
      } else {
        Object.assign(expected, { byAssignment: false, from: j.from, c: j.relations[0], n: j.relations[1] });
      }
      assert.deepEqual(read, expected, `${name}: join ${k}`);
    });
    // Each path but one of each class hangs by a join of its own from the
    // join's other path, and climbing from any member reaches its class's root.
    const classOf = new Map(doc.classes.flatMap((c, k) => c.members.map((m) => [m, k])));
    const roots = new Set();
    for (let p = 0; p < doc.paths.length; ++p) {
      const j = model.parentJoin(p);
      if (j >= 0) assert.ok([model.join(j).a, model.join(j).b].includes(p), `${name}: path ${p}, join ${j}`);
      let top = p;
      for (let steps = 0; model.parent(top) >= 0; ++steps) {
        assert.ok(steps < doc.paths.length, `${name}: path ${p} climbs in a circle`);
        assert.equal(classOf.get(model.parent(top)), classOf.get(p), `${name}: path ${p}`);
        top = model.parent(top);
      }
      roots.add(top);
    }
    assert.equal(roots.size, doc.classes.length, name);
  }
});

test('every relation and representative read from the page are the document\'s', () => {
  let withoutTarget = 0;
  for (const { name, source } of fixtures()) {
    const model = modelOf(source), doc = documentOf(source);
    const { count, owner, label, target } = model.relationColumns();
    assert.equal(count, doc.relations.length, name);
    doc.relations.forEach((r, k) => {
      assert.deepEqual([owner[k], model.labels[label[k]], target[k]], [r.element, r.label, r.target ?? -1], `${name}: relation ${k}`);
      if (r.target === null) ++withoutTarget;
    });
    assert.deepEqual([...model.representatives], doc.classes.map((c) => c.representative), name);
  }
  assert.ok(withoutTarget > 0, 'a relation to no path is among them');
});

// A place and the parts on the lines after its first cover its path's
// text from its first character to its last, with what the scanner skips
// between them; the places that begin a side are the recorded sides that
// name paths, in order.
test('every place read from the page covers its path\'s text', () => {
  let parts = 0;
  for (const { name, source } of fixtures()) {
    const model = modelOf(source), doc = documentOf(source);
    const sides = doc.assignments.filter((a) => a.recorded)
      .flatMap((a) => [a.left.path, a.right.path]).filter((p) => p !== null);
    const starts = [];
    for (let i = 0; i < model.placeCount; ++i) {
      let text = model.text.slice(model.placeStart[i], model.placeEnd[i]);
      for (; i + 1 < model.placeCount && model.isPart(i + 1); ++i, ++parts)
        text += model.text.slice(model.placeStart[i + 1], model.placeEnd[i + 1]);
      const path = doc.paths[model.placePath(i)].text, words = (t) => t.replace(/[^A-Za-z0-9]/g, '');
      assert.deepEqual([text[0], words(text), text.at(-1)], [path[0], words(path), path.at(-1)],
        `${name}: place ${starts.length}`);
      starts.push(model.placePath(i));
    }
    assert.deepEqual(starts, sides, name);
  }
  assert.ok(parts > 0, 'a side split over lines is among them');
});
