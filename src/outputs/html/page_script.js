// The script of the --html page, bundled by web/build.mjs --page from the
// modules in src/outputs/html/ (page.js imports the rest); do not edit.
'use strict';
(() => {
  // src/outputs/html/page_host.js
  var pageHost = /* @__PURE__ */ (() => {
    const host = {
      block: (id) => document.getElementById(id)?.textContent ?? null,
      // A block too large for the browser: the page says so where the source
      // would be, and shows nothing that was not read.
      unreadable: () => {
        const source = document.getElementById("source");
        source.replaceChildren(Object.assign(document.createElement("p"), {
          className: "too-large",
          textContent: "This page is too large for this browser: a part of its data is longer than the longest text the browser holds. The command's report and its --json hold the same classes."
        }));
        document.getElementById("panel").hidden = true;
      },
      signal: void 0,
      address: () => location.hash.slice(1),
      remember: (hash) => {
        if (location.protocol === "about:") return;
        const address = hash ? `#${hash}` : "";
        if (location.hash !== address) history.replaceState(null, "", address || location.pathname + location.search);
      },
      onAddress: (restore) => addEventListener("hashchange", restore),
      reveal: true,
      // The page holds all its data: what a first pin reads is read ahead.
      readAhead: true
    };
    return host;
  })();

  // src/outputs/html/data.js
  function numbersIn(text) {
    let count = 0;
    for (let at = text.indexOf(","); at >= 0; at = text.indexOf(",", at + 1)) ++count;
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
  function sums(differences) {
    for (let i = 1; i < differences.length; ++i) differences[i] += differences[i - 1];
    return differences;
  }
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
  function readModel(host) {
    const model = (() => {
      const block = host.block;
      const parse = (id) => {
        try {
          return JSON.parse(block(id));
        } catch (e) {
          host.unreadable?.(id);
          throw e;
        }
      };
      const raw = parse("aliasclasses-data");
      const warningBlocks = [];
      for (let k = 0; block(`aliasclasses-warnings-${k}`) != null; ++k) warningBlocks.push(`aliasclasses-warnings-${k}`);
      const representatives = sums(numbersIn(raw.representatives));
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
      const later = (id, decode) => {
        let data = null;
        return () => data ||= decode(parse(id));
      };
      const links = later("aliasclasses-relations", (data) => ({ labels: data.labels, columns: relationColumns(data.relations) }));
      const forest = later("aliasclasses-joins", (data) => joinsIn(data.joins, raw.paths.length));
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
        placeStart,
        // offsets into `text`, by place in document order
        placeEnd,
        placePath: (i) => placePath[i] < 0 ? -1 - placePath[i] : placePath[i],
        isPart: (i) => placePath[i] < 0,
        paths: raw.paths,
        // texts, by element
        classes: raw.classes,
        // members, by class in report order
        representatives,
        // The command's words for a class and an explanation, each a pattern
        // with holes %1, %2, ..., and the sizes at which it shortens a class.
        wording: raw.wording,
        get labels() {
          return links().labels;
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
        warnings: warningBlocks.flatMap((id) => parse(id).map(([line, column, message, kind]) => ({ line, column, message, kind }))),
        // Past the warnings that the list shows: what the list says of the
        // others, what the margin says on a line that holds any, and those
        // lines, ascending (a string of gaps each followed by a comma, the
        // first from 0); null and none when the list shows them all.
        warningsLeftOut: raw.warningsLeftOut ?? null,
        leftOutHere: raw.leftOutHere ?? null,
        leftOutLines: [...sums(numbersIn(raw.leftOutLines ?? ""))],
        // All the data, as one JSON object, the warnings after the classes, the
        // numbers of the relations and the joins as they stand for.
        json: () => {
          const { owner, label, target } = links().columns, { joins, parentJoin } = forest();
          const relations = [];
          for (let r = 0; r < owner.length; ++r) relations.push(owner[r], label[r], target[r]);
          const data = parse("aliasclasses-data");
          data.representatives = [...representatives];
          return [
            JSON.stringify(data).slice(0, -1),
            `"warnings":[${warningBlocks.map((id) => block(id).slice(1, -1)).filter(Boolean).join(",")}]`,
            `"labels":${JSON.stringify(links().labels)}`,
            `"relations":${JSON.stringify(relations)}`,
            `"joins":${JSON.stringify([...joins])}`,
            `"parentJoin":${JSON.stringify([...parentJoin])}}`
          ].join(",");
        }
      };
    })();
    return model;
  }

  // src/outputs/html/marks.js
  function createMarks(host, model, view) {
    const { paths, classes, text } = model;
    const lineCount = model.lineCount;
    const classOf = new Int32Array(paths.length);
    classes.forEach((members, k) => {
      for (const m of members) classOf[m] = k;
    });
    const lineStart = new Int32Array(lineCount + 1);
    for (let n = 0, at = 0; n < lineCount; ++n) {
      lineStart[n] = at;
      at = text.indexOf("\n", at) + 1;
    }
    lineStart[lineCount] = text.length;
    const lowerBound = (array, v, lo = 0, hi = array.length) => {
      while (lo < hi) {
        const mid = lo + hi >>> 1;
        if (array[mid] < v) lo = mid + 1;
        else hi = mid;
      }
      return lo;
    };
    const lineOfOffset = (offset) => lowerBound(lineStart, offset + 1, 0, lineCount);
    const lineOfPlace = (i) => lineOfOffset(model.placeStart[i]);
    const firstPlace = new Int32Array(paths.length).fill(-1);
    for (let i = model.placeCount - 1; i >= 0; --i) if (!model.isPart(i)) firstPlace[model.placePath(i)] = i;
    const classPlaces = /* @__PURE__ */ new Map();
    const placesOf = (k) => {
      if (!classPlaces.has(k)) {
        if (classPlaces.size > 8) classPlaces.clear();
        const found = [];
        for (let i = 0; i < model.placeCount; ++i) if (classOf[model.placePath(i)] === k) found.push(i);
        classPlaces.set(k, found);
      }
      return classPlaces.get(k);
    };
    const kMarks = 40;
    const markOf = new Int16Array(classes.length).fill(-1);
    classes.map((_, k) => k).filter((k) => classes[k].length > 1).sort((p, q) => classes[q].length - classes[p].length).forEach((k, order) => markOf[k] = order % kMarks);
    const el = (tag, props = {}, ...children) => {
      const node = document.createElement(tag);
      for (const [key, value] of Object.entries(props)) {
        if (key === "onclick") node.addEventListener("click", value);
        else if (key === "className") node.className = value;
        else node.setAttribute(key, value);
      }
      for (const child of children) node.append(typeof child === "string" ? document.createTextNode(child) : child);
      return node;
    };
    const link = (text2, action, className) => el("a", { href: "#", className: className || "", onclick: (e) => (e.preventDefault(), action(e)) }, text2);
    const kLongPath = 120, kPathShown = 60;
    const pathShown = (p) => {
      const text2 = paths[p];
      if (text2.length <= kLongPath) return text2;
      return `${text2.slice(0, kPathShown)}… (${text2.length} characters)`;
    };
    const expandable = (make, short, long, label) => {
      const node = make(short);
      const whole = typeof long === "function" ? long : () => long;
      if (short === long) return [node];
      const all = el("button", { type: "button", className: "more" }, label);
      all.addEventListener("click", () => (node.textContent = whole(), all.remove()));
      return [node, all];
    };
    const warningsAt = /* @__PURE__ */ new Map();
    model.warnings.forEach(({ line, column, message }) => warningsAt.set(line, [...warningsAt.get(line) || [], `${line}:${column}: warning: ${message}`]));
    model.leftOutLines.forEach((line) => warningsAt.set(line, [...warningsAt.get(line) || [], model.leftOutHere]));
    const state = { hovered: -1, selected: -1, steps: /* @__PURE__ */ new Map() };
    const placeSelector = "[data-path], [data-part-of]";
    const placeNumber = (node) => Number(node.dataset.place);
    const pathOf = (node) => model.placePath(placeNumber(node));
    const printMedia = matchMedia("print");
    const on = (target, type, listener, options = {}) => target.addEventListener(type, listener, { ...options, signal: host.signal });
    const added = (node) => {
      host.signal?.addEventListener("abort", () => node.remove());
      return node;
    };
    const placeClass = (i) => {
      const k = classOf[model.placePath(i)];
      return markOf[k] >= 0 ? `c${markOf[k]}` : "";
    };
    const placeTitle = (i) => {
      const k = classOf[model.placePath(i)];
      return `class ${k + 1} of ${classes.length}, ${classes[k].length} path${classes[k].length === 1 ? "" : "s"}`;
    };
    const placeState = (i) => {
      const k = classOf[model.placePath(i)];
      return { hovered: k === state.hovered, selected: k === state.selected, step: state.steps.get(i) };
    };
    const hover = (k) => {
      if (k === state.hovered) return;
      state.hovered = k;
      view.markDrawn();
    };
    const followPointer = (view2) => {
      on(view2, "mouseover", (e) => {
        const place = e.target.closest(placeSelector);
        hover(place ? classOf[pathOf(place)] : -1);
      });
      on(view2, "mouseleave", () => hover(-1));
    };
    return {
      paths,
      classes,
      text,
      lineCount,
      classOf,
      lineStart,
      lowerBound,
      lineOfOffset,
      lineOfPlace,
      firstPlace,
      placesOf,
      markOf,
      el,
      link,
      kLongPath,
      pathShown,
      expandable,
      warningsAt,
      state,
      placeSelector,
      placeNumber,
      pathOf,
      printMedia,
      on,
      added,
      placeClass,
      placeTitle,
      placeState,
      hover,
      followPointer
    };
  }

  // src/outputs/html/view.js
  var kViewMembers = ["markDrawn", "showLine", "clearLine", "showPlace"];
  function checkedView(view, name) {
    const missing = kViewMembers.filter((member) => typeof view[member] !== "function");
    if (!(view.source instanceof Element)) missing.unshift("source");
    if (view.focusPlace !== void 0 && typeof view.focusPlace !== "function") missing.push("focusPlace");
    if (missing.length) throw new Error(`the view ${name} lacks ${missing.join(", ")}`);
    return view;
  }

  // src/outputs/html/chain.js
  function createChain(model, marks, view) {
    const { paths, classes, classOf, el, link } = marks;
    const { showLine } = view;
    const words = model.wording;
    const fill = (name, ...parts) => words[name].split(/%(\d)/).map((piece, i) => i % 2 ? parts[Number(piece) - 1] : piece).filter((p) => p !== "");
    const say = (name, ...parts) => fill(name, ...parts).join("");
    const quoted = (p) => say("quoted", paths[p]);
    const isLong = (k) => classes[k].length > words.classListed;
    const classText = (k, whole = false, name = (m) => paths[m]) => {
      const members = classes[k];
      const named = (list) => list.map((m) => name(m) + words.memberEnd).join(words.memberSeparator);
      if (whole || !isLong(k)) return words.classOpen + named(members) + words.classClose;
      return words.classOpen + named(members.slice(0, words.classShown)) + words.classCut + say("classCutNote", members.length, words.classShown);
    };
    const relationText = (r) => {
      const label = model.labels[model.relationLabel(r)];
      return say("relation", label === "*" ? words.dereference : say("quoted", label), quoted(model.relationTarget(r)));
    };
    const cause = (j, first) => {
      const J = model.join(j);
      if (J.byAssignment) return say("byAssignment", say("assignmentText", paths[J.a], paths[J.b]), J.line);
      const [c, n] = first === J.a ? [J.c, J.n] : [J.n, J.c];
      return say(
        "carried",
        J.from + 1,
        relationText(c),
        quoted(model.relationOwner(c)),
        relationText(n),
        quoted(model.relationOwner(n))
      );
    };
    const fromOf = (j) => {
      const J = model.join(j);
      return J.byAssignment ? -1 : J.from;
    };
    const rootJoin = (j) => {
      for (let from = fromOf(j); from >= 0; from = fromOf(j)) j = from;
      return j;
    };
    const chain = (a, b) => {
      const ends = [{ path: [a], at: /* @__PURE__ */ new Map([[a, 0]]) }, { path: [b], at: /* @__PURE__ */ new Map([[b, 0]]) }];
      let meet = a === b ? a : -1;
      for (let moved = true; meet < 0 && moved; ) {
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
    const sources = (steps) => {
      const inSteps = new Set(steps.map((s) => s[2])), walked = /* @__PURE__ */ new Set(), out = [];
      for (const [, , id] of steps) {
        for (let j = fromOf(id); j >= 0 && !walked.has(j); j = fromOf(j)) {
          walked.add(j);
          if (!inSteps.has(j)) out.push(j);
        }
      }
      return out.sort((p, q) => p - q);
    };
    const joinLink = (id) => {
      const a = link(say("join", id + 1), () => showLine(model.join(rootJoin(id)).line), "join");
      a.title = `The ${id + 1}${ordinal(id + 1)} time two classes became one; go to the assignment it comes from`;
      return a;
    };
    const ordinal = (n) => n % 100 >= 11 && n % 100 <= 13 ? "th" : ["th", "st", "nd", "rd"][n % 10] ?? "th";
    const whyLines = (a, b, whole, again) => {
      const lines = [];
      const [ka, kb] = [classOf[a], classOf[b]];
      const text = (k) => classText(k, whole);
      const first = (line) => {
        lines.push(el("p", {}, line));
        if (whole || !(isLong(ka) || isLong(kb))) return;
        const all = el("button", { type: "button", className: "more" }, "Show the classes whole");
        all.addEventListener("click", () => again(true));
        lines.push(all);
      };
      if (a === b) {
        first(say("samePath", quoted(a), quoted(b), text(ka)));
        return lines;
      }
      if (ka !== kb) {
        first(say("differentClasses", quoted(a), quoted(b), text(ka), text(kb)));
        return lines;
      }
      const steps = chain(a, b);
      first(say("oneClass", quoted(a), quoted(b), text(ka)));
      lines.push(
        el("p", {}, say("chainFrom", quoted(a), quoted(b))),
        el("ol", { id: "chain-steps" }, ...steps.map(([from, to, id]) => el("li", {}, ...fill("step", quoted(from), quoted(to), joinLink(id), cause(id, from)))))
      );
      const earlier = sources(steps);
      if (earlier.length) {
        lines.push(
          el("p", {}, say("earlierHeading")),
          el("ol", { id: "chain-sources" }, ...earlier.map((id) => {
            const J = model.join(id);
            return el("li", {}, ...fill(
              "earlier",
              joinLink(id),
              quoted(J.a),
              quoted(J.b),
              cause(id, J.a),
              quoted(J.x),
              quoted(J.y)
            ));
          }))
        );
      }
      return lines;
    };
    return { isLong, quoted, classText, chain, cause, rootJoin, whyLines };
  }

  // src/outputs/html/panel.js
  function createPanel(host, model, marks, view, explained) {
    const {
      el,
      markOf,
      classes,
      pathShown,
      link,
      paths,
      state,
      firstPlace,
      placesOf,
      lowerBound,
      classOf,
      expandable,
      kLongPath,
      lineCount,
      lineStart,
      added,
      text,
      lineOfOffset,
      on,
      printMedia
    } = marks;
    const { markDrawn, clearLine, showPlace, showLine } = view;
    const { isLong, quoted, classText, chain, cause, rootJoin, whyLines } = explained;
    const classBox = document.getElementById("class");
    const hint = classBox.firstElementChild;
    const whyBox = document.getElementById("why");
    const chainBox = document.getElementById("chain");
    let pinned = null;
    const swatch = (k) => el("span", { className: markOf[k] >= 0 ? `swatch c${markOf[k]}` : "swatch", "aria-hidden": "true" });
    const classLink = (k, most = 6) => {
      const members = classes[k];
      const shown = members.slice(0, most).map((m) => pathShown(m) + " ").join(" , ");
      const text2 = members.length > most ? `{ ${shown} , … }` : `{ ${shown}}`;
      return el(
        "span",
        {},
        swatch(k),
        link(text2, () => pin(k, members[0], true), "class-text"),
        el("span", { className: "size" }, `${members.length} path${members.length === 1 ? "" : "s"}`)
      );
    };
    const remember = (a, b) => host.remember(a < 0 ? "" : `path=${encodeURIComponent(paths[a])}${b < 0 ? "" : `&with=${encodeURIComponent(paths[b])}`}`);
    const markClassList = () => {
      for (const item of classList.querySelectorAll("[data-class]")) {
        const on2 = pinned !== null && Number(item.dataset.class) === pinned.klass;
        item.classList.toggle("pinned", on2);
        if (on2) item.setAttribute("aria-current", "true");
        else item.removeAttribute("aria-current");
      }
    };
    const unpin = () => {
      if (!pinned) return;
      pinned = null;
      state.selected = -1;
      state.steps = /* @__PURE__ */ new Map();
      markDrawn();
      classBox.replaceChildren(hint);
      whyBox.hidden = true;
      chainBox.replaceChildren();
      clearLine();
      remember(-1, -1);
      markClassList();
    };
    let cursor = -1;
    function pin(k, path, reveal = false) {
      unpin();
      pinned = { klass: k, path };
      state.selected = k;
      markDrawn();
      classBox.replaceChildren(...classPanel(k));
      remember(path, -1);
      markClassList();
      if (firstPlace[path] >= 0) cursor = firstPlace[path];
      if (reveal && placesOf(k).length > 0) showPlace(firstPlace[path] >= 0 ? firstPlace[path] : placesOf(k)[0]);
    }
    const nextPlace = (step) => {
      if (!pinned) return;
      const list = placesOf(pinned.klass).filter((i) => !model.isPart(i));
      if (!list.length) return;
      const at = lowerBound(list, cursor + (step > 0 ? 1 : 0));
      cursor = list[(at + (step > 0 ? 0 : -1) + list.length) % list.length];
      showPlace(cursor);
    };
    const chunked = (list, items, make, chunk = 200) => {
      let shown = 0;
      const more = el("button", { type: "button", className: "more" });
      const fill = () => {
        const end = Math.min(items.length, shown + chunk);
        for (; shown < end; ++shown) list.append(make(items[shown]));
        more.textContent = `Show ${Math.min(chunk, items.length - shown)} more of ${items.length - shown}`;
        more.hidden = shown >= items.length;
      };
      more.addEventListener("click", fill);
      fill();
      return [list, more];
    };
    let relationIndex = null;
    const relationsBy = () => {
      if (relationIndex) return relationIndex;
      const { count, owner, target } = model.relationColumns();
      const incoming = classes.map(() => []), relStart = new Int32Array(paths.length + 1);
      for (let r = 0; r < count; ++r) {
        if (target[r] >= 0) incoming[classOf[target[r]]].push(r);
        relStart[owner[r] + 1]++;
      }
      for (let e = 0; e < paths.length; ++e) relStart[e + 1] += relStart[e];
      return relationIndex = { incoming, relStart };
    };
    const stepsFrom = (k) => {
      const seen = /* @__PURE__ */ new Set(), steps = [], { relStart } = relationsBy(), columns = model.relationColumns();
      for (const m of classes[k]) {
        for (let r = relStart[m]; r < relStart[m + 1]; ++r) {
          const target = columns.target[r];
          if (target < 0) continue;
          const label = columns.label[r], key = label * classes.length + classOf[target];
          if (!seen.has(key)) seen.add(key), steps.push([label, classOf[target], m]);
        }
      }
      return steps;
    };
    const stepsInto = (k) => {
      const seen = /* @__PURE__ */ new Set(), steps = [];
      for (const r of relationsBy().incoming[k]) {
        const label = model.relationLabel(r), from = classOf[model.relationOwner(r)], key = label * classes.length + from;
        if (!seen.has(key)) seen.add(key), steps.push([label, from]);
      }
      return steps;
    };
    function classPanel(k) {
      const members = classes[k];
      const member = (m) => {
        const placed = firstPlace[m] >= 0;
        const a = link(
          pathShown(m),
          (e) => e.shiftKey || !placed ? why(pinned.path, m) : showPlace(cursor = firstPlace[m]),
          "path"
        );
        a.title = placed ? "Go to its first place; shift-click: why it aliases" : "Why it aliases";
        return el("li", {}, ...expandable(() => a, a.textContent, paths[m], "Show all of it"));
      };
      const from = stepsFrom(k), into = stepsInto(k);
      const shortened = isLong(k) || members.some((m) => paths[m].length > kLongPath);
      const none = () => el("p", { className: "hint" }, "None.");
      const stepItem = ([label, other, m], outward) => el(
        "li",
        { className: outward ? "step-from" : "step-into", "data-class": other },
        ...outward ? [
          el("span", { className: "label" }, model.labels[label]),
          " → ",
          classLink(other),
          el("span", { className: "via" }, ` from ${quoted(m)}`)
        ] : [classLink(other), " → ", el("span", { className: "label" }, model.labels[label])]
      );
      return [
        ...expandable(
          (text2) => el("p", { className: "class-text", id: "class-text" }, text2),
          classText(k, false, pathShown),
          shortened ? () => classText(k, true) : classText(k, false, pathShown),
          "Show the class whole"
        ),
        el("p", { title: "The member that stands for the class in the report" }, "Representative: ", ...expandable(
          (text2) => el("span", { className: "path", id: "representative" }, text2),
          pathShown(model.representatives[k]),
          paths[model.representatives[k]],
          "Show all of it"
        )),
        el("h2", {}, `Members (${members.length})`),
        ...chunked(el("ul", { id: "members" }), members, member, 100),
        el("h2", {}, "Steps from here"),
        el("p", { className: "hint" }, "Where a field or a * of a member leads: the class of what it names."),
        ...from.length ? chunked(el("ul", { id: "steps-from" }), from, (s) => stepItem(s, true), 50) : [none()],
        el("h2", {}, "Steps that lead here"),
        el("p", { className: "hint" }, "The classes whose field or * leads to this one."),
        ...into.length ? chunked(el("ul", { id: "steps-into" }), into, (s) => stepItem(s, false), 50) : [none()],
        el("p", { className: "hint" }, `Shift-click another path to see why it aliases ${quoted(pinned.path)}; n and p go to the next and previous place of the class.`),
        copyButton("Copy the class as JSON", () => classJson(k))
      ];
    }
    const copyButton = (label, make) => {
      const button = el("button", { type: "button", className: "copy" }, label);
      button.addEventListener("click", () => {
        const done = (said) => () => (button.textContent = said, setTimeout(() => button.textContent = label, 1500));
        navigator.clipboard.writeText(make()).then(done("Copied"), done("Could not copy"));
      });
      return button;
    };
    const classJson = (k) => JSON.stringify({
      class: k + 1,
      representative: paths[model.representatives[k]],
      members: classes[k].map((m) => paths[m])
    }, null, 2);
    const chainJson = (a, b) => JSON.stringify({
      from: paths[a],
      to: paths[b],
      sameClass: classOf[a] === classOf[b],
      steps: classOf[a] === classOf[b] ? chain(a, b).map(([from, to, id]) => ({
        from: paths[from],
        to: paths[to],
        join: id + 1,
        cause: cause(id, from)
      })) : []
    }, null, 2);
    const numberSteps = (steps) => {
      const numbers = /* @__PURE__ */ new Map();
      steps.forEach(([, , id], s) => {
        const J = model.join(rootJoin(id));
        if (J.line < 1 || J.line > lineCount) return;
        for (let i = lowerBound(model.placeStart, lineStart[J.line - 1]); i < model.placeCount && model.placeStart[i] < lineStart[J.line]; ++i) {
          if (model.isPart(i) || model.placePath(i) !== J.a && model.placePath(i) !== J.b) continue;
          numbers.set(i, [...numbers.get(i) || [], s + 1]);
        }
      });
      return new Map([...numbers].map(([i, list]) => [i, [...new Set(list)].join(",")]));
    };
    function why(a, b, whole = false, reveal = true) {
      chainBox.replaceChildren(
        ...whyLines(a, b, whole, (all) => why(a, b, all)),
        copyButton("Copy the chain as JSON", () => chainJson(a, b))
      );
      whyBox.hidden = false;
      state.steps = classOf[a] === classOf[b] ? numberSteps(chain(a, b)) : /* @__PURE__ */ new Map();
      markDrawn();
      remember(a, b);
      if (reveal) whyBox.scrollIntoView({ block: "nearest" });
    }
    const warningList = document.getElementById("warning-list");
    warningList.replaceChildren();
    if (model.warnings.length === 0) warningList.after(added(el("p", { className: "hint" }, "None.")));
    const [, moreWarnings] = chunked(warningList, model.warnings, ({ line, column, message, kind }) => el("li", { "data-kind": kind, title: kind }, link(`${line}:${column}`, () => showLine(line)), `: ${message}`));
    warningList.after(added(moreWarnings));
    if (model.warningsLeftOut !== null)
      moreWarnings.after(added(el("p", { className: "hint left-out" }, model.warningsLeftOut)));
    const classList = document.getElementById("class-list");
    host.signal?.addEventListener("abort", () => {
      classBox.replaceChildren(hint);
      whyBox.hidden = true;
      chainBox.replaceChildren();
      classList.replaceChildren();
    });
    const filter = document.getElementById("filter");
    const bySize = classes.map((_, k) => k).sort((p, q) => classes[q].length - classes[p].length || p - q);
    const showAll = () => {
      classList.replaceChildren();
      const [, more] = chunked(classList, bySize, (k) => el("li", { "data-class": k }, classLink(k)), 100);
      more.addEventListener("click", markClassList);
      classList.after(added(more));
      markClassList();
      return more;
    };
    let moreButton = showAll();
    const kFound = 100;
    const pathNamed = (text2) => paths.indexOf(text2);
    const findPaths = (query) => {
      const found = [], exact = pathNamed(query);
      if (exact >= 0) found.push(exact);
      let count = found.length;
      for (let p = 0; p < paths.length; ++p) {
        if (p === exact || !paths[p].includes(query)) continue;
        if (found.length < kFound) found.push(p);
        ++count;
      }
      return { found, count };
    };
    const kLinesFound = 20, kLinesCounted = 1e3;
    const findLines = (query) => {
      const found = [];
      let count = 0;
      for (let at = text.indexOf(query); at >= 0 && count < kLinesCounted; ++count) {
        const line = lineOfOffset(at);
        if (found.length < kLinesFound) found.push(line);
        at = line < lineCount ? text.indexOf(query, lineStart[line]) : -1;
      }
      return { found, count };
    };
    const lineText = (n) => {
      const whole = text.slice(lineStart[n - 1], Math.min(lineStart[n] - 1, lineStart[n - 1] + 200)).trim();
      return whole.length > 80 ? `${whole.slice(0, 80)}…` : whole;
    };
    const filterNote = el("p", { className: "hint", id: "filter-note", "aria-live": "polite" });
    const lineList = el("ul", { id: "found-lines" }), lineNote = el("p", { className: "hint", id: "lines-note" });
    filter.after(added(filterNote));
    classList.after(added(lineNote), added(lineList));
    const showLines = (query) => {
      const { found, count } = query ? findLines(query) : { found: [], count: 0 };
      lineList.replaceChildren(...found.map((n) => el("li", {}, link(`line ${n}`, () => showLine(n)), `: ${lineText(n)}`)));
      lineNote.textContent = !query ? "" : !count ? "No line holds that text." : `${count >= kLinesCounted ? `More than ${kLinesCounted - 1}` : count} line${count === 1 ? "" : "s"} hold${count === 1 ? "s" : ""} that text${count > found.length ? `; the first ${found.length} are listed` : ""}:`;
    };
    let firstFound = -1;
    on(filter, "input", () => {
      moreButton.remove();
      const query = filter.value.trim();
      firstFound = -1;
      filterNote.textContent = "";
      showLines(query);
      if (!query) {
        moreButton = showAll();
        return;
      }
      const { found, count } = findPaths(query);
      firstFound = found.length ? found[0] : -1;
      classList.replaceChildren(...found.map((p) => el(
        "li",
        { "data-class": classOf[p] },
        link(pathShown(p), () => pin(classOf[p], p, true), "path"),
        " in ",
        classLink(classOf[p], 3)
      )));
      markClassList();
      if (!found.length) classList.append(el("li", { className: "hint" }, "No path holds that text."));
      else if (count > found.length) filterNote.textContent = `${count} paths hold that text; the first ${found.length} are listed.`;
      else filterNote.textContent = "Enter pins the first.";
    });
    on(filter, "keydown", (e) => {
      if (e.key !== "Enter" || firstFound < 0) return;
      e.preventDefault();
      pin(classOf[firstFound], firstFound, true);
    });
    const legend = document.getElementById("legend");
    const kLegendFolded = "aliasclasses-legend-folded";
    const remembered = (write) => {
      try {
        return write();
      } catch {
        return null;
      }
    };
    if (legend && remembered(() => localStorage.getItem(kLegendFolded))) legend.open = false;
    if (legend) on(legend, "toggle", () => remembered(() => legend.open ? localStorage.removeItem(kLegendFolded) : localStorage.setItem(kLegendFolded, "1")));
    let printed = null;
    const printClasses = (on2) => {
      if (on2 === (printed !== null)) return;
      if (!on2) return void (printed.remove(), printed = null);
      printed = el(
        "section",
        { id: "printed-classes" },
        el("h2", {}, `Classes (${classes.length})`),
        el("ol", {}, ...bySize.map((k) => el("li", {}, swatch(k), el("span", { className: "class-text" }, classText(k, true)))))
      );
      document.querySelector("main").append(added(printed));
    };
    on(window, "beforeprint", () => printClasses(true));
    on(window, "afterprint", () => printClasses(false));
    on(printMedia, "change", (e) => printClasses(e.matches));
    document.querySelector("header").prepend(added(copyButton("Copy the page's data as JSON", model.json)));
    const panel = document.getElementById("panel");
    const fold = el("button", { type: "button", className: "more drawer-toggle" });
    const showFold = () => {
      const folded = panel.classList.contains("folded");
      fold.textContent = folded ? "Open the panel" : "Fold the panel";
      fold.setAttribute("aria-expanded", String(!folded));
    };
    fold.addEventListener("click", () => (panel.classList.toggle("folded"), showFold()));
    showFold();
    panel.prepend(added(fold));
    if (host.readAhead) {
      const idle = (work) => window.requestIdleCallback ? requestIdleCallback(work, { timeout: 2e3 }) : setTimeout(work, 100);
      idle(() => (model.relationColumns(), idle(() => (relationsBy(), idle(() => model.joinCount)))));
    }
    return {
      get pinned() {
        return pinned;
      },
      get cursor() {
        return cursor;
      },
      set cursor(i) {
        cursor = i;
      },
      pin,
      unpin,
      why,
      nextPlace,
      pathNamed,
      filter
    };
  }

  // src/outputs/html/keyboard.js
  function listen(host, model, marks, view, panel) {
    const { pathOf, placeNumber, classOf, on, placeSelector } = marks;
    const { source, showLine } = view;
    const { why, pin, unpin, nextPlace, pathNamed, filter } = panel;
    const focusPlace = view.focusPlace;
    const act = (place, shift) => {
      const p = pathOf(place);
      panel.cursor = placeNumber(place);
      if (shift && panel.pinned) why(panel.pinned.path, p);
      else pin(classOf[p], p);
    };
    on(document, "click", (e) => {
      const place = source.contains(e.target) && e.target.closest(placeSelector);
      if (place) act(place, e.shiftKey);
      else if (!e.target.closest("#panel, a, button, input, select, summary, details")) unpin();
    });
    on(source, "mousedown", (e) => {
      if (e.shiftKey && e.target.closest(placeSelector)) e.preventDefault();
    });
    const tabStop = (i, step) => {
      for (let j = i + step; j >= 0 && j < model.placeCount; j += step) if (!model.isPart(j)) return j;
      return -1;
    };
    const typing = (e) => e.target.closest && e.target.closest("input, textarea, [contenteditable]");
    on(document, "keydown", (e) => {
      const onPlace = e.target.matches && e.target.matches("#source [data-path]");
      if (e.key === "Escape") {
        unpin();
      } else if (e.key === "Enter" && onPlace) {
        e.preventDefault();
        act(e.target, e.shiftKey);
      } else if (e.key === "Tab" && !e.shiftKey && e.target.matches?.("#legend summary") && focusPlace) {
        const first = tabStop(-1, 1);
        if (first < 0) return;
        e.preventDefault();
        focusPlace(first, false);
      } else if (e.key === "Tab" && onPlace && !e.altKey && !e.ctrlKey) {
        const next = tabStop(placeNumber(e.target), e.shiftKey ? -1 : 1);
        if (next < 0) return;
        e.preventDefault();
        focusPlace(next, false);
      } else if ((e.key === "n" || e.key === "p") && !typing(e) && !e.ctrlKey && !e.metaKey && !e.altKey) {
        e.preventDefault();
        nextPlace(e.key === "n" ? 1 : -1);
      } else if (e.key === "f" && (e.ctrlKey || e.metaKey) && !e.altKey) {
        e.preventDefault();
        filter.focus();
        filter.select();
      }
    });
    const restore = (reveal) => {
      const hash = host.address();
      const line = /^L(\d+)$/.exec(hash);
      if (line) return showLine(Number(line[1]));
      const params = new URLSearchParams(hash);
      const a = pathNamed(params.get("path") ?? ""), b = pathNamed(params.get("with") ?? "");
      if (a < 0) return;
      if (!panel.pinned || panel.pinned.path !== a) pin(classOf[a], a, reveal);
      if (b >= 0) why(a, b, false, reveal);
    };
    host.onAddress?.(() => restore(true));
    restore(host.reveal);
    document.documentElement.dataset.ready = "";
  }

  // src/outputs/html/render.js
  function render(host, makeView) {
    const model = readModel(host);
    const later = { view: null, panel: null };
    const marks = createMarks(host, model, { markDrawn: () => later.view.markDrawn() });
    const view = later.view = checkedView(makeView({ host, model, marks, later }), makeView.name);
    const explained = createChain(model, marks, view);
    const panel = later.panel = createPanel(host, model, marks, view, explained);
    listen(host, model, marks, view, panel);
    return view;
  }

  // src/outputs/html/source.js
  function sourceView({ host, model, marks }) {
    const {
      placeState,
      placeNumber,
      el,
      text,
      placeClass,
      paths,
      placeTitle,
      lineCount,
      lowerBound,
      lineStart,
      warningsAt,
      on,
      printMedia,
      lineOfPlace,
      followPointer,
      hover,
      classOf,
      pathOf
    } = marks;
    const source = document.getElementById("source");
    const drawnPlaces = () => source.querySelectorAll("[data-place]");
    const markPlace = (node) => {
      const { hovered, selected, step } = placeState(placeNumber(node));
      node.classList.toggle("hover", hovered);
      if (node.hasAttribute("data-selected") !== selected || node.tabIndex === 0 && !node.hasAttribute("aria-pressed")) {
        node.toggleAttribute("data-selected", selected);
        if (node.tabIndex === 0) node.setAttribute("aria-pressed", String(selected));
      }
      if (step) node.dataset.step = step;
      else delete node.dataset.step;
    };
    const markDrawn = () => drawnPlaces().forEach(markPlace);
    const placeNode = (i) => {
      const node = el("span", { "data-place": i }, text.slice(model.placeStart[i], model.placeEnd[i]));
      if (placeClass(i)) node.className = placeClass(i);
      node.setAttribute(model.isPart(i) ? "data-part-of" : "data-path", paths[model.placePath(i)]);
      node.title = placeTitle(i);
      if (!model.isPart(i)) {
        node.tabIndex = 0;
        node.setAttribute("role", "button");
        node.setAttribute("aria-label", `${paths[model.placePath(i)]}, ${node.title}`);
      }
      markPlace(node);
      return node;
    };
    const kBlockLines = 100, kWideLine = 100;
    const lineHeight = parseFloat(getComputedStyle(source).lineHeight);
    const sourceTop = parseFloat(getComputedStyle(source).paddingTop);
    const blockCount = Math.ceil(lineCount / kBlockLines);
    const kMostHeight = 1 << 23;
    const fullHeight = lineCount * lineHeight, boxHeight = Math.min(fullHeight, kMostHeight);
    let shift = 0;
    const factor = () => {
      const view = Math.min(innerHeight, boxHeight / 2);
      return fullHeight > boxHeight ? (fullHeight - view) / (boxHeight - view) : 1;
    };
    const boxTop = () => source.getBoundingClientRect().top + sourceTop;
    const lineTop = (n) => sourceTop + (n - 1) * lineHeight - shift;
    const drawBlock = (b) => {
      const first = b * kBlockLines + 1, last = Math.min(lineCount, first + kBlockLines - 1);
      const gutter = el("pre", { className: "gutter", "aria-hidden": "true" });
      const code = el("pre", { className: "code" });
      const numbers = document.createDocumentFragment(), lines = document.createDocumentFragment();
      const windows = [];
      let wide = false, i = lowerBound(model.placeStart, lineStart[first - 1]);
      for (let n = first; n <= last; ++n) {
        numbers.append(printing ? String(n) : el("a", { href: `#L${n}`, tabindex: "-1" }, String(n)), "\n");
        const [start, end] = [lineStart[n - 1], lineStart[n] - 1];
        wide ||= end - start > kWideLine;
        if (warningsAt.has(n)) lines.append(el("span", { className: "warn", "data-line": n, title: warningsAt.get(n).join("\n") }));
        const pieces = !printing && end - start > kLongLine ? piecesOf(n) : null;
        if (pieces) {
          const blank = el("span", { className: "blank" }), newline = document.createTextNode("\n");
          blank.style.width = `${pieces.column[pieces.column.length - 1]}ch`;
          windows.push({ n, top: (n - first) * lineHeight, pieces, drawn: /* @__PURE__ */ new Map(), code, newline });
          lines.append(blank, newline);
          i = lowerBound(model.placeStart, end, i);
          continue;
        }
        lines.append(...lineNodes(i, start, end), "\n");
        i = lowerBound(model.placeStart, end, i);
      }
      gutter.append(numbers);
      code.append(lines);
      const block = el("div", { className: wide ? "chunk wide" : "chunk", "data-first": first }, gutter, code);
      block.style.top = `${lineTop(first)}px`;
      windowsOf.set(block, windows);
      return block;
    };
    const lineNodes = (i, start, end) => {
      const nodes = [];
      let at = start;
      for (; i < model.placeCount && model.placeStart[i] < end; ++i) {
        nodes.push(text.slice(at, model.placeStart[i]), placeNode(i));
        at = model.placeEnd[i];
      }
      if (at < end) nodes.push(text.slice(at, end));
      return nodes;
    };
    const kLongLine = 2e3, kPiece = 256, kTab = 8;
    const pieceCache = /* @__PURE__ */ new Map();
    const piecesOf = (n) => {
      if (pieceCache.has(n)) return pieceCache.get(n);
      const start = lineStart[n - 1], end = lineStart[n] - 1;
      const at = [start], column = [0];
      let c = 0, i = lowerBound(model.placeEnd, start + 1);
      for (let x = start; x < end; ++x) {
        while (i < model.placeCount && model.placeEnd[i] <= x) ++i;
        const inside = i < model.placeCount && model.placeStart[i] < x;
        if (!inside && x - at[at.length - 1] >= kPiece && c % kTab === 0) at.push(x), column.push(c);
        const code = text.charCodeAt(x);
        if (code > 127) {
          pieceCache.set(n, null);
          return null;
        }
        c += code === 9 ? kTab - c % kTab : 1;
      }
      at.push(end), column.push(c);
      const pieces = { at: Int32Array.from(at), column: Int32Array.from(column) };
      pieceCache.set(n, pieces);
      return pieces;
    };
    const drawPiece = (w, k) => {
      const { at, column } = w.pieces;
      const piece = el(
        "span",
        { className: "piece", "data-piece": k },
        ...lineNodes(lowerBound(model.placeStart, at[k]), at[k], at[k + 1])
      );
      piece.style.top = `${w.top}px`;
      piece.style.left = `${column[k]}ch`;
      return piece;
    };
    let columnWidth = 0;
    const columnsOnScreen = (code) => {
      if (!columnWidth) {
        const probe = el("span", { className: "blank" });
        probe.style.width = "1000ch";
        code.append(probe);
        columnWidth = probe.getBoundingClientRect().width / 1e3 || 1;
        probe.remove();
      }
      const left = code.getBoundingClientRect().left, seen = scroller.getBoundingClientRect();
      return [(Math.max(0, seen.left) - left) / columnWidth, (Math.min(innerWidth, seen.right) - left) / columnWidth];
    };
    const drawWindow = (w, also = -1) => {
      const [from, to] = columnsOnScreen(w.code);
      const margin = to - from;
      const { column } = w.pieces, count = column.length - 1;
      const a = Math.max(0, lowerBound(column, from - margin) - 1), b = Math.min(count - 1, lowerBound(column, to + margin));
      for (const [k, piece] of w.drawn) {
        if (k >= a && k <= b || k === also || piece.contains(document.activeElement)) continue;
        piece.remove();
        w.drawn.delete(k);
      }
      const wanted = [];
      for (let k = a; k <= b; ++k) wanted.push(k);
      if (also >= 0) wanted.push(also);
      for (const k of wanted) {
        if (w.drawn.has(k)) continue;
        const piece = drawPiece(w, k);
        w.drawn.set(k, piece);
        const after = [...w.drawn.keys()].filter((j) => j > k).sort((x, y) => x - y)[0];
        w.code.insertBefore(piece, after === void 0 ? w.newline : w.drawn.get(after));
      }
    };
    const windowsOf = /* @__PURE__ */ new WeakMap();
    const scroller = source.closest("main") || document.documentElement;
    const drawn = /* @__PURE__ */ new Map();
    const lineMark = el("div", { className: "line-mark" });
    let printing = false;
    const draw = (b) => {
      if (drawn.has(b)) return;
      const block = drawBlock(b);
      drawn.set(b, block);
      const after = [...drawn.keys()].filter((k) => k > b).sort((x, y) => x - y)[0];
      source.insertBefore(block, after === void 0 ? null : drawn.get(after));
      for (const w of windowsOf.get(block)) drawWindow(w);
    };
    const drawRange = (from, to) => {
      for (const [b, block] of drawn) {
        if (printing || b >= from - 1 && b <= to + 1 || block.contains(document.activeElement)) continue;
        block.remove();
        drawn.delete(b);
      }
      for (let b = Math.max(0, from - 1); b <= Math.min(blockCount - 1, to + 1); ++b) draw(b);
    };
    const blockOfLine = (n) => Math.floor((n - 1) / kBlockLines);
    const shiftNow = () => {
      if (printing || fullHeight <= boxHeight) return 0;
      const scrolled = Math.min(Math.max(0, -boxTop()), boxHeight - Math.min(innerHeight, boxHeight / 2));
      return scrolled * (factor() - 1);
    };
    const drawVisible = () => {
      shift = shiftNow();
      const top = boxTop() - shift;
      const lineAtY = (y) => Math.min(lineCount, Math.max(1, Math.floor((y - top) / lineHeight) + 1));
      drawRange(blockOfLine(lineAtY(0)), blockOfLine(lineAtY(innerHeight)));
      for (const [b, block] of drawn) {
        block.style.top = `${lineTop(b * kBlockLines + 1)}px`;
        for (const w of windowsOf.get(block)) drawWindow(w);
      }
      if (lineMark.isConnected) lineMark.style.top = `${lineTop(Number(lineMark.dataset.line))}px`;
    };
    const panelBox = document.getElementById("panel");
    const viewBottom = () => getComputedStyle(panelBox).position === "fixed" ? panelBox.getBoundingClientRect().top : innerHeight;
    const scrollToLine = (n, at = (viewBottom() - lineHeight) / 2) => {
      const x = (n - 1) * lineHeight - at, f = factor();
      scrollTo(scrollX, scrollY + boxTop() + (x > 0 ? x / f : x));
      drawVisible();
    };
    const bringLine = (n) => {
      const top = boxTop() - shift + (n - 1) * lineHeight;
      const bottom = viewBottom();
      if (top < 0 || top + lineHeight > bottom) scrollToLine(n, Math.min(Math.max(0, top), bottom - lineHeight));
    };
    let pending = false;
    const schedule = () => {
      if (pending) return;
      pending = true;
      requestAnimationFrame(() => (pending = false, printing || drawVisible()));
    };
    on(window, "scroll", schedule, { passive: true });
    on(scroller, "scroll", schedule, { passive: true });
    on(window, "resize", schedule);
    const printAll = (on2) => {
      if (on2 === printing) return;
      printing = on2;
      source.classList.toggle("printing", on2);
      for (const block of drawn.values()) block.remove();
      drawn.clear();
      if (!on2) return drawVisible();
      const all = document.createDocumentFragment();
      for (let b = 0; b < blockCount; ++b) {
        drawn.set(b, drawBlock(b));
        all.append(drawn.get(b));
      }
      source.append(all);
    };
    on(window, "beforeprint", () => printAll(true));
    on(window, "afterprint", () => printAll(false));
    on(printMedia, "change", (e) => printAll(e.matches));
    source.style.height = `${2 * sourceTop + boxHeight}px`;
    source.style.setProperty("--columns", model.columns);
    drawVisible();
    const placeElement = (i) => {
      const n = lineOfPlace(i);
      drawRange(blockOfLine(n), blockOfLine(n));
      const w = windowsOf.get(drawn.get(blockOfLine(n))).find((line) => line.n === n);
      if (w) drawWindow(w, lowerBound(w.pieces.at, model.placeStart[i] + 1) - 1);
      return source.querySelector(`[data-place="${i}"]`);
    };
    const showLine = (n) => {
      if (n < 1 || n > lineCount) return;
      lineMark.dataset.line = n;
      source.append(lineMark);
      scrollToLine(n);
    };
    const clearLine = () => lineMark.remove();
    const focusPlace = (i, center) => {
      const n = lineOfPlace(i);
      if (center) scrollToLine(n);
      else bringLine(n);
      const node = placeElement(i);
      node.focus({ preventScroll: true });
      node.scrollIntoView({ block: "nearest", inline: "nearest" });
      return node;
    };
    const showPlace = (i) => focusPlace(i, true);
    followPointer(source);
    on(source, "focusin", (e) => {
      if (e.target.matches("[data-path]")) hover(classOf[pathOf(e.target)]);
    });
    on(source, "focusout", () => hover(-1));
    source.style.setProperty("--gutter", `${Math.max(2, String(lineCount).length)}ch`);
    return { source, markDrawn, showLine, clearLine, showPlace, focusPlace };
  }

  // src/outputs/html/page.js
  render(pageHost, sourceView);
})();
