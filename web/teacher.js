// The teacher's page: practice records opened in this browser (nothing is
// sent anywhere), every line checked against its seed by the tutor's own
// code (the module talvor-check.wasm), one table of the class and one chart.
// The files' text is the students' and is never taken as markup: every text
// goes in as textContent. Nothing is kept after the tab closes unless the
// teacher ticks "Keep these records in this browser".
"use strict";

var TalvorTeacher = (function () {
  const script = document.currentScript;
  const kKeepKey = "talvor-teacher-records";
  // Larger files are no practice record (a record line is about 300 bytes).
  const kLargestFile = 8 * 1024 * 1024;
  const kRight = new Set(["equal", "close"]);
  const kNotes = {
    checked: "as its seed gives it",
    edited: "edited, or from another version",
    result: "the result was changed: the answer gives ",
    clock: "not checkable: drawn by the clock",
    unknown: "edited, or from another version: no such problem in this version",
  };

  const $ = function (id) { return document.getElementById(id); };
  const status = $("status");
  const state = {
    module: null,
    kinds: [],           // { path, title } in the menus' order
    columns: [],         // the record's columns, in the order of its header line
    files: [],           // { name, label, text, lines, error, damaged }
    chosen: null,        // the student whose lines are shown
    sort: { key: "student", descending: false },
  };

  function Element(tag, text, className) {
    const e = document.createElement(tag);
    if (text !== undefined && text !== null) e.textContent = text;
    if (className) e.className = className;
    return e;
  }
  // A share right as a percent with one decimal ("66.7"), and with its sign.
  function Share(right, tried) {
    return tried ? (Math.round(1000 * right / tried) / 10).toFixed(1) : "";
  }
  function Percent(right, tried) { return tried ? Share(right, tried) + " %" : ""; }
  function Say(text) { status.textContent = text; }

  // The module: fetched and compiled here, so that the page can say why it
  // cannot check (opened from the disk, a browser without WebAssembly, the
  // module missing on the server).
  function LoadModule() {
    if (window.location.protocol === "file:")
      return Promise.reject(new Error("this page was opened from a file on the disk: serve the " +
                                      "site's folder with a web server and open its address"));
    if (typeof WebAssembly !== "object")
      return Promise.reject(new Error("this browser has no WebAssembly"));
    const compiled = fetch(script.dataset.wasm, { credentials: "same-origin" }).then(function (r) {
      if (!r.ok) throw new Error("the server answered " + r.status + " for " + script.dataset.wasm);
      return r.arrayBuffer();
    }).then(function (bytes) { return WebAssembly.compile(bytes); });
    return new Promise(function (resolve, reject) {
      const loader = document.createElement("script");
      loader.src = script.dataset.module;
      loader.onerror = function () { reject(new Error(script.dataset.module + " is missing")); };
      loader.onload = function () {
        TalvorCheckModule({
          instantiateWasm: function (imports, started) {
            compiled.then(function (module) {
              return WebAssembly.instantiate(module, imports).then(function (instance) {
                started(instance, module);
              });
            }).catch(reject);
            return {};
          },
        }).then(function (module) { resolve(module); }, reject);
      };
      document.body.appendChild(loader);
    });
  }

  // A call into the module with text arguments (copied into its memory) and
  // numbers; the text it returns.
  function Call(name) {
    const m = state.module;
    const args = [];
    const owned = [];
    for (let i = 1; i < arguments.length; ++i) {
      const a = arguments[i];
      if (typeof a === "string") {
        const size = m.lengthBytesUTF8(a) + 1;
        const p = m._malloc(size);
        m.stringToUTF8(a, p, size);
        owned.push(p);
        args.push(p);
      } else {
        args.push(a);
      }
    }
    try {
      return m["_talvor_check_" + name].apply(null, args);
    } finally {
      for (const p of owned) m._free(p);
    }
  }
  function CallText(name) { return state.module.UTF8ToString(Call.apply(null, arguments)); }

  function Kinds() {
    return CallText("kinds").split("\n").filter(Boolean).map(function (line) {
      const tab = line.indexOf("\t");
      return { path: line.slice(0, tab), title: line.slice(tab + 1) };
    });
  }

  // One file read by the module's record reader, every line checked.
  function ReadFile(name, text) {
    const file = { name: name, text: text, lines: [], error: "", damaged: [] };
    const count = Call("open", text);
    if (count < 0) {
      file.error = CallText("file_error");
      return file;
    }
    for (let i = 0; i < count; ++i) {
      const number = Call("line_number", i);
      const damage = CallText("line_error", i);
      if (damage) {
        file.damaged.push({ number: number, reason: damage });
        continue;
      }
      const f = {};
      state.columns.forEach(function (name, c) { f[name] = CallText("field", i, c); });
      const verdict = CallText("verdict", i).split("\t");
      file.lines.push({
        file: file, number: number, student: f["Student"], dateTime: f["Date and time"],
        seed: f["Seed"], kind: f["Problem"], problemNumber: f["Number"], answer: f["Answer"],
        solution: f["Calculator solution"], table: f["Table solution"], result: f["Result"],
        tolerance: f["Tolerance"], data: f["Data"], version: f["Version"],
        status: verdict[0], note: verdict[1] || "", counted: verdict[2] || f["Result"],
        time: Date.parse(f["Date and time"]), later: false,
      });
    }
    return file;
  }

  // The student a line belongs to: its Student field, or for a line without
  // one, the file it came from (files of the same name told apart: every
  // browser's download is practice-record.csv).
  function StudentOf(line) { return line.student || "(no name: " + line.file.label + ")"; }

  // Every line of every file, later attempts marked: of the lines of one
  // student at the same problem (seed, kind and number), the earliest is the
  // first attempt (by date and time, else by file and line).
  function AllLines() {
    const lines = [];
    for (const f of state.files) for (const l of f.lines) lines.push(l);
    const first = new Map();
    const order = lines.map(function (l, i) { return i; }).sort(function (a, b) {
      const ta = lines[a].time, tb = lines[b].time;
      if (!isNaN(ta) && !isNaN(tb) && ta !== tb) return ta - tb;
      return a - b;
    });
    // The tolerance most of a class's lines were graded with (the teacher's
    // --tolerance or ?tolerance=): a line with another may have had its
    // tolerance raised by hand to make an answer "close".
    const tolerances = new Map();
    for (const l of lines) {
      if (!tolerances.has(l.seed)) tolerances.set(l.seed, new Map());
      const counts = tolerances.get(l.seed);
      counts.set(l.tolerance, (counts.get(l.tolerance) || 0) + 1);
    }
    for (const l of lines) {
      let usual = null, most = 0;
      for (const [tolerance, count] of tolerances.get(l.seed))
        if (count > most) { usual = tolerance; most = count; }
      l.usualTolerance = usual;
    }
    for (const i of order) {
      const l = lines[i];
      l.later = false;
      if (l.seed === "clock") continue;  // each clock problem is one of its own
      const key = JSON.stringify([StudentOf(l), l.seed, l.kind, l.problemNumber]);
      if (first.has(key)) l.later = true;
      else first.set(key, l);
    }
    return lines;
  }

  function OddTolerance(line) { return line.tolerance !== line.usualTolerance; }
  function Marked(line) { return line.status === "edited" || line.status === "result" ||
                                 line.status === "unknown" || OddTolerance(line); }

  // The table's figures: per student and kind, the first attempts tried and
  // right; the kinds tried, in the menus' order (kinds this version does not
  // know at the end).
  function Summary(lines) {
    const known = new Map(state.kinds.map(function (k, i) { return [k.title, i]; }));
    const kindsTried = new Map();
    const students = new Map();
    for (const l of lines) {
      const name = StudentOf(l);
      if (!students.has(name))
        students.set(name, { name: name, cells: new Map(), tried: 0, right: 0, marked: 0,
                             unchecked: 0, lines: [] });
      const s = students.get(name);
      s.lines.push(l);
      if (Marked(l)) ++s.marked;
      if (l.status === "clock") ++s.unchecked;
      if (l.later) continue;
      if (!kindsTried.has(l.kind)) {
        const at = known.has(l.kind) ? known.get(l.kind) : state.kinds.length;
        kindsTried.set(l.kind, { title: l.kind, order: at,
                                 path: at < state.kinds.length ? state.kinds[at].path
                                                               : "Not in this version",
                                 tried: 0, right: 0 });
      }
      const kind = kindsTried.get(l.kind);
      if (!s.cells.has(l.kind)) s.cells.set(l.kind, { tried: 0, right: 0, marked: 0 });
      const cell = s.cells.get(l.kind);
      const right = kRight.has(l.counted) ? 1 : 0;
      cell.tried += 1; cell.right += right; cell.marked += Marked(l) ? 1 : 0;
      s.tried += 1; s.right += right;
      kind.tried += 1; kind.right += right;
    }
    const kinds = [...kindsTried.values()].sort(function (a, b) {
      return a.order - b.order || a.title.localeCompare(b.title);
    });
    return { kinds: kinds, students: [...students.values()] };
  }

  function SortValue(student, key) {
    if (key === "student") return student.name.toLowerCase();
    if (key === "tried") return student.tried;
    if (key === "right") return student.right;
    if (key === "share") return student.tried ? student.right / student.tried : -1;
    if (key === "marked") return student.marked;
    if (key === "unchecked") return student.unchecked;
    const cell = student.cells.get(key.slice(5));
    if (!cell) return -1;
    return cell.right / cell.tried + cell.tried / 1e6;
  }

  function Sorted(students) {
    const key = state.sort.key, sign = state.sort.descending ? -1 : 1;
    return students.slice().sort(function (a, b) {
      const va = SortValue(a, key), vb = SortValue(b, key);
      if (va < vb) return -sign;
      if (va > vb) return sign;
      return a.name.localeCompare(b.name);
    });
  }

  // A heading cell whose button sorts the table by its column.
  function SortHeading(label, key, attributes) {
    const th = Element("th");
    th.scope = "col";
    for (const [name, value] of Object.entries(attributes || {})) th.setAttribute(name, value);
    const button = Element("button", label, "sort");
    button.type = "button";
    button.dataset.sort = key;
    if (state.sort.key === key) {
      th.setAttribute("aria-sort", state.sort.descending ? "descending" : "ascending");
      button.appendChild(Element("span", state.sort.descending ? " \u25BC" : " \u25B2", "arrow"))
          .setAttribute("aria-hidden", "true");
    }
    button.addEventListener("click", function () {
      if (state.sort.key === key) state.sort.descending = !state.sort.descending;
      else state.sort = { key: key, descending: key !== "student" };
      Render();
      const again = document.querySelector('#class-table button[data-sort="' + CSS.escape(key) + '"]');
      if (again) again.focus();
    });
    th.appendChild(button);
    return th;
  }

  // Groups of consecutive kinds with the same menu path.
  function Groups(kinds) {
    const groups = [];
    for (const k of kinds) {
      if (groups.length && groups[groups.length - 1].path === k.path) groups[groups.length - 1].count++;
      else groups.push({ path: k.path, count: 1 });
    }
    return groups;
  }

  function CellText(cell) { return cell ? cell.tried + " / " + cell.right : ""; }

  function ClassTable(summary) {
    const table = $("class-table");
    table.textContent = "";
    table.appendChild(Element("caption", "Practice records of " + summary.students.length +
                              (summary.students.length === 1 ? " student" : " students") +
                              ": problems tried / right at the first attempt"));
    const head = table.createTHead();
    const groupRow = head.insertRow();
    const titleRow = head.insertRow();
    groupRow.appendChild(SortHeading("Student", "student", { rowspan: "2" }));
    for (const g of Groups(summary.kinds)) {
      const th = Element("th", g.path, "group");
      th.scope = "colgroup";
      th.colSpan = g.count;
      groupRow.appendChild(th);
    }
    for (const [label, key] of [["Tried", "tried"], ["Right", "right"], ["Share right", "share"],
                                ["Marked lines", "marked"], ["Not checkable", "unchecked"]])
      groupRow.appendChild(SortHeading(label, key, { rowspan: "2" }));
    for (const k of summary.kinds) titleRow.appendChild(SortHeading(k.title, "kind:" + k.title));

    const body = table.createTBody();
    for (const s of Sorted(summary.students)) {
      const tr = body.insertRow();
      if (s.name === state.chosen) tr.className = "chosen";
      const th = Element("th");
      th.scope = "row";
      const button = Element("button", s.name, "student");
      button.type = "button";
      button.dataset.student = s.name;
      button.setAttribute("aria-pressed", String(s.name === state.chosen));
      button.addEventListener("click", function () { Choose(s.name); });
      th.appendChild(button);
      tr.appendChild(th);
      for (const k of summary.kinds) {
        const cell = s.cells.get(k.title);
        const td = tr.insertCell();
        td.textContent = CellText(cell);
        if (cell && cell.marked) {
          td.classList.add("marked");
          td.appendChild(Element("span", " !", "mark")).setAttribute("aria-hidden", "true");
          td.appendChild(Element("span", " (" + cell.marked + " marked)", "reader-only"));
        }
      }
      tr.insertCell().textContent = String(s.tried);
      tr.insertCell().textContent = String(s.right);
      tr.insertCell().textContent = Percent(s.right, s.tried);
      tr.insertCell().textContent = String(s.marked);
      tr.insertCell().textContent = String(s.unchecked);
    }

    const foot = table.createTFoot();
    const all = foot.insertRow();
    const share = foot.insertRow();
    const allHead = Element("th", "All students");
    allHead.scope = "row";
    all.appendChild(allHead);
    const shareHead = Element("th", "Share right");
    shareHead.scope = "row";
    share.appendChild(shareHead);
    let tried = 0, right = 0;
    for (const k of summary.kinds) {
      all.insertCell().textContent = k.tried + " / " + k.right;
      share.insertCell().textContent = Percent(k.right, k.tried);
      tried += k.tried; right += k.right;
    }
    all.insertCell().textContent = String(tried);
    all.insertCell().textContent = String(right);
    all.insertCell().textContent = Percent(right, tried);
    all.insertCell().colSpan = 2;
    share.insertCell().colSpan = 5;
  }

  // The chart: per kind, the class's share right and the chosen student's
  // beside it; solid and hatched bars with their figures written out, so
  // that it reads in monochrome too. A screen reader reads the table below it.
  const kSvg = "http://www.w3.org/2000/svg";
  function Svg(tag, attributes, text) {
    const e = document.createElementNS(kSvg, tag);
    for (const [name, value] of Object.entries(attributes)) e.setAttribute(name, String(value));
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function Chart(summary) {
    const student = summary.students.find(function (s) { return s.name === state.chosen; });
    const holder = $("chart");
    holder.textContent = "";
    const labelWidth = 330, barWidth = 420, bar = 14, gap = 10;
    const rowHeight = 2 * bar + gap;
    const top = 34;
    const height = top + summary.kinds.length * rowHeight + 24;
    const width = labelWidth + barWidth + 70;
    const svg = Svg("svg", { viewBox: "0 0 " + width + " " + height, width: width, height: height,
                             role: "img", "aria-labelledby": "chart-title chart-caption",
                             class: "chart-svg" });
    const defs = Svg("defs", {});
    const pattern = Svg("pattern", { id: "hatch", width: 6, height: 6, patternUnits: "userSpaceOnUse",
                                     patternTransform: "rotate(45)" });
    pattern.appendChild(Svg("rect", { width: 6, height: 6, fill: "#fff" }));
    pattern.appendChild(Svg("line", { x1: 0, y1: 0, x2: 0, y2: 6, stroke: "#000", "stroke-width": 3 }));
    defs.appendChild(pattern);
    svg.appendChild(defs);
    // The legend.
    svg.appendChild(Svg("rect", { x: labelWidth, y: 6, width: 16, height: bar, fill: "#333",
                                  stroke: "#000" }));
    svg.appendChild(Svg("text", { x: labelWidth + 22, y: 6 + bar - 3, class: "legend" }, "The class"));
    if (student) {
      svg.appendChild(Svg("rect", { x: labelWidth + 120, y: 6, width: 16, height: bar,
                                    fill: "url(#hatch)", stroke: "#000" }));
      svg.appendChild(Svg("text", { x: labelWidth + 142, y: 6 + bar - 3, class: "legend" }, student.name));
    }
    // The scale: 0, 50 and 100 %.
    for (const p of [0, 50, 100]) {
      const x = labelWidth + barWidth * p / 100;
      svg.appendChild(Svg("line", { x1: x, y1: top - 4, x2: x, y2: height - 20, stroke: "#999",
                                    "stroke-dasharray": p ? "3 3" : "" }));
      svg.appendChild(Svg("text", { x: x, y: height - 6, class: "scale", "text-anchor": "middle" }, p + " %"));
    }
    summary.kinds.forEach(function (k, i) {
      const y = top + i * rowHeight;
      svg.appendChild(Svg("text", { x: labelWidth - 8, y: y + bar + 4, "text-anchor": "end",
                                    class: "kind" }, k.title));
      const bars = [{ share: k.tried ? k.right / k.tried : 0, text: Percent(k.right, k.tried),
                      fill: "#333", name: "class" }];
      if (student) {
        const cell = student.cells.get(k.title);
        bars.push({ share: cell ? cell.right / cell.tried : 0,
                    text: cell ? Percent(cell.right, cell.tried) : "not tried",
                    fill: "url(#hatch)", name: "student" });
      }
      bars.forEach(function (b, j) {
        const by = y + j * bar;
        const w = Math.max(barWidth * b.share, 0);
        svg.appendChild(Svg("rect", { x: labelWidth, y: by, width: w, height: bar - 2, fill: b.fill,
                                      stroke: "#000", "stroke-width": w ? 1 : 0,
                                      "data-kind": k.title, "data-bar": b.name,
                                      "data-share": (100 * b.share).toFixed(1) }));
        svg.appendChild(Svg("text", { x: labelWidth + w + 4, y: by + bar - 4, class: "figure" }, b.text));
      });
    });
    holder.appendChild(svg);
    $("chart-caption").textContent =
        "The share of problems right at the first attempt, per kind: the class (solid bars)" +
        (student ? " and " + student.name + " (hatched bars)" : "; choose a student's name " +
                                                                  "in the table to see theirs beside it") +
        ". The figures are in the table below.";

    const table = $("chart-table");
    table.textContent = "";
    table.appendChild(Element("caption", "The chart's figures: share right per kind"));
    const head = table.createTHead().insertRow();
    for (const label of ["Problem", "The class"].concat(student ? [student.name] : [])) {
      const th = Element("th", label);
      th.scope = "col";
      head.appendChild(th);
    }
    const body = table.createTBody();
    for (const k of summary.kinds) {
      const tr = body.insertRow();
      const th = Element("th", k.title);
      th.scope = "row";
      tr.appendChild(th);
      tr.insertCell().textContent = Percent(k.right, k.tried) + " (" + k.right + " of " + k.tried + ")";
      if (student) {
        const cell = student.cells.get(k.title);
        tr.insertCell().textContent = cell ? Percent(cell.right, cell.tried) + " (" + cell.right +
                                             " of " + cell.tried + ")" : "not tried";
      }
    }
  }

  function CheckText(line) {
    let text = kNotes[line.status] || line.status;
    if (line.status === "result") text += line.counted;
    if (line.note) text += " (" + line.note + ")";
    if (OddTolerance(line))
      text += "; graded with a tolerance of " + line.tolerance + " %, where the class's lines have " +
              line.usualTolerance + " %";
    if (line.later) text = "later attempt, not counted; " + text;
    return text;
  }

  // The chosen student's lines, in the order of their date and time.
  function Lines(summary) {
    const section = $("lines");
    const student = summary.students.find(function (s) { return s.name === state.chosen; });
    section.hidden = !student;
    if (!student) return;
    $("lines-title").textContent = "Lines of " + student.name;
    const table = $("lines-table");
    table.textContent = "";
    const head = table.createTHead().insertRow();
    for (const label of ["File", "Line", "Date and time", "Seed", "Problem", "Number", "Answer",
                         "Calculator solution", "Table solution", "Result", "Tolerance (%)",
                         "Check"]) {
      const th = Element("th", label);
      th.scope = "col";
      head.appendChild(th);
    }
    const body = table.createTBody();
    const lines = student.lines.slice().sort(function (a, b) {
      if (!isNaN(a.time) && !isNaN(b.time) && a.time !== b.time) return a.time - b.time;
      return 0;
    });
    for (const l of lines) {
      const tr = body.insertRow();
      if (l.later) tr.classList.add("later");
      if (Marked(l)) tr.classList.add("marked");
      for (const text of [l.file.label, String(l.number), l.dateTime, l.seed, l.kind, l.problemNumber,
                          l.answer, l.solution, l.table, l.result, l.tolerance, CheckText(l)])
        tr.insertCell().textContent = text;
    }
  }

  // The files opened and what could not be read, each with its reason.
  function FileList() {
    const list = $("file-list");
    list.textContent = "";
    for (const f of state.files) {
      const item = Element("li");
      item.appendChild(Element("strong", f.label));
      if (f.error) {
        item.classList.add("refused");
        item.appendChild(document.createTextNode(": not read, " + f.error));
      } else {
        item.appendChild(document.createTextNode(": " + f.lines.length +
                                                 (f.lines.length === 1 ? " line" : " lines")));
        if (f.damaged.length) {
          const damaged = Element("ul");
          for (const d of f.damaged)
            damaged.appendChild(Element("li", "line " + d.number + " not counted: " + d.reason));
          item.appendChild(damaged);
        }
      }
      list.appendChild(item);
    }
  }

  // The printable view: one page per class (the students of one problem set).
  function PrintPages(lines) {
    const holder = $("print-pages");
    holder.textContent = "";
    const classes = new Map();
    for (const l of lines) {
      if (!classes.has(l.seed)) classes.set(l.seed, []);
      classes.get(l.seed).push(l);
    }
    const seeds = [...classes.keys()].sort(function (a, b) {
      return (a === "clock") - (b === "clock") || Number(a) - Number(b);
    });
    for (const seed of seeds) {
      const summary = Summary(classes.get(seed));
      const page = Element("section", null, "class-page");
      page.appendChild(Element("h2", (seed === "clock" ? "Problems drawn by the clock"
                                                       : "Problem set (seed) " + seed) + ": " +
                                     summary.students.length +
                                     (summary.students.length === 1 ? " student" : " students")));
      page.appendChild(Element("p", "Each cell: problems tried / right at the first attempt. " +
                                    "Printed " + new Date().toLocaleString() + "."));
      const table = Element("table", null, "print-table");
      const head = table.createTHead().insertRow();
      for (const label of ["Student"].concat(summary.kinds.map(function (k) { return k.title; }),
                                              ["Tried", "Right", "Share right (%)", "Marked"])) {
        const th = Element("th");
        th.scope = "col";
        th.appendChild(Element("span", label));
        head.appendChild(th);
      }
      const body = table.createTBody();
      for (const s of Sorted(summary.students)) {
        const tr = body.insertRow();
        const th = Element("th", s.name);
        th.scope = "row";
        tr.appendChild(th);
        for (const k of summary.kinds) tr.insertCell().textContent = CellText(s.cells.get(k.title));
        for (const text of [s.tried, s.right, Share(s.right, s.tried), s.marked])
          tr.insertCell().textContent = String(text);
      }
      const foot = table.createTFoot().insertRow();
      const th = Element("th", "Share right (%)");
      th.scope = "row";
      foot.appendChild(th);
      let tried = 0, right = 0;
      for (const k of summary.kinds) {
        foot.insertCell().textContent = Share(k.right, k.tried);
        tried += k.tried; right += k.right;
      }
      foot.insertCell().textContent = String(tried);
      foot.insertCell().textContent = String(right);
      foot.insertCell().textContent = Share(right, tried);
      foot.insertCell();
      page.appendChild(table);
      holder.appendChild(page);
    }
    FitPrintPages();
  }

  // Each class's page laid out at 10 pt off the screen, then its type made
  // smaller until it fits the smaller of a landscape A4 and Letter page
  // inside the margins, 259 x 190 mm (a little less, for the printer's
  // rounding).
  function FitPrintPages() {
    const view = $("print-view");
    view.classList.add("measuring");
    const mm = 96 / 25.4;
    for (const page of view.querySelectorAll(".class-page")) {
      page.style.setProperty("--print-size", "10pt");
      const width = page.scrollWidth, height = page.scrollHeight;
      const scale = Math.min(1, 0.92 * 259 * mm / width, 0.92 * 190 * mm / height);
      page.style.setProperty("--print-size", Math.max(3, 10 * scale).toFixed(2) + "pt");
    }
    view.classList.remove("measuring");
  }

  function Render() {
    const lines = AllLines();
    const summary = Summary(lines);
    if (state.chosen && !summary.students.some(function (s) { return s.name === state.chosen; }))
      state.chosen = null;
    FileList();
    $("results").hidden = lines.length === 0;
    $("close-all").disabled = state.files.length === 0;
    if (lines.length) {
      ClassTable(summary);
      Chart(summary);
    }
    Lines(summary);
    PrintPages(lines);
    return { lines: lines, summary: summary };
  }

  function Choose(name) {
    state.chosen = state.chosen === name ? null : name;
    Render();
    Say(state.chosen ? "The chart shows " + name + " beside the class; " + name +
                       "'s lines are below it."
                     : name + "'s lines are closed.");
    const button = document.querySelector('#class-table button[data-student="' + CSS.escape(name) + '"]');
    if (button) button.focus();
  }

  // Keeps the files' texts in the browser's storage while "Keep" is ticked.
  function Keep() {
    try {
      if ($("keep").checked && state.files.length)
        window.localStorage.setItem(kKeepKey, JSON.stringify(state.files.map(function (f) {
          return { name: f.name, text: f.text };
        })));
      else
        window.localStorage.removeItem(kKeepKey);
      return true;
    } catch (e) {
      return false;
    }
  }

  // What the page holds now, after `added` files were opened.
  function Summarise(added) {
    const lines = AllLines();
    const students = new Set(lines.map(StudentOf));
    const marked = lines.filter(Marked).length;
    const files = state.files.length;
    const refused = state.files.filter(function (f) { return f.error; }).length;
    const damaged = state.files.reduce(function (n, f) { return n + f.damaged.length; }, 0);
    let text = added + (added === 1 ? " file" : " files") + " opened. In all: " + files +
               (files === 1 ? " file, " : " files, ") +
               lines.length + (lines.length === 1 ? " line" : " lines") + " of " + students.size +
               (students.size === 1 ? " student" : " students");
    if (marked) text += ", " + marked + (marked === 1 ? " line" : " lines") + " marked";
    text += ".";
    if (refused) text += " " + refused + (refused === 1 ? " file is" : " files are") +
                         " not a practice record.";
    if (damaged) text += " " + damaged + (damaged === 1 ? " line was" : " lines were") +
                         " damaged and not counted.";
    return text;
  }

  // Opens `entries` ({ name, text }): each read and checked, the rest
  // still counted when one is refused.
  function OpenTexts(entries) {
    let added = 0, again = 0;
    for (const entry of entries) {
      if (state.files.some(function (f) { return f.name === entry.name && f.text === entry.text; })) {
        ++again;
        continue;
      }
      const file = entry.error ? { name: entry.name, text: "", lines: [], error: entry.error, damaged: [] }
                               : ReadFile(entry.name, entry.text);
      const same = state.files.filter(function (f) { return f.name === entry.name; }).length;
      file.label = same ? entry.name + " #" + (same + 1) : entry.name;
      state.files.push(file);
      ++added;
    }
    Render();
    if (!Keep() && $("keep").checked) {
      $("keep").checked = false;
      Say(Summarise(added) + " The browser could not keep them: its storage is " +
          "off or full.");
      return;
    }
    Say(Summarise(added) + (again ? " " + again + (again === 1 ? " file was" : " files were") +
                                    " open already." : ""));
  }

  function OpenFiles(list) {
    const files = Array.from(list || []);
    if (!files.length) return Promise.resolve();
    if (!state.module) {
      Say("The records cannot be read yet: " + (state.failure || "the page is still starting") + ".");
      return Promise.resolve();
    }
    return Promise.all(files.map(function (file) {
      if (file.size > kLargestFile)
        return { name: file.name, error: "it is too large to be a practice record" };
      return file.text().then(function (text) { return { name: file.name, text: text }; },
                              function () { return { name: file.name, error: "it could not be read" }; });
    })).then(OpenTexts);
  }

  // CSV of the table (RFC 4180, the fields written by the module's writer):
  // per kind the problems tried, right and the share right.
  function TableCsv() {
    const lines = AllLines();
    const summary = Summary(lines);
    const records = [];
    const header = ["Student"];
    for (const k of summary.kinds)
      header.push(k.title + " tried", k.title + " right", k.title + " share right (%)");
    header.push("Tried", "Right", "Share right (%)", "Marked lines", "Not checkable");
    records.push(header);
    for (const s of Sorted(summary.students)) {
      const r = [s.name];
      for (const k of summary.kinds) {
        const c = s.cells.get(k.title);
        r.push(c ? String(c.tried) : "0", c ? String(c.right) : "0", c ? Share(c.right, c.tried) : "");
      }
      r.push(String(s.tried), String(s.right), Share(s.right, s.tried), String(s.marked),
             String(s.unchecked));
      records.push(r);
    }
    const all = ["All students"];
    let tried = 0, right = 0, marked = 0, unchecked = 0;
    for (const k of summary.kinds) {
      all.push(String(k.tried), String(k.right), Share(k.right, k.tried));
      tried += k.tried; right += k.right;
    }
    for (const s of summary.students) { marked += s.marked; unchecked += s.unchecked; }
    all.push(String(tried), String(right), Share(right, tried), String(marked), String(unchecked));
    records.push(all);
    return records.map(function (r) {
      return r.map(function (field) { return CallText("csv_field", field); }).join(",");
    }).join("\r\n") + "\r\n";
  }

  function Download(name, type, text) {
    const url = URL.createObjectURL(new Blob([text], { type: type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
  }

  // The page's controls.
  const input = $("files");
  input.addEventListener("change", function () {
    OpenFiles(input.files).then(function () { input.value = ""; });
  });
  const drop = $("drop");
  document.addEventListener("dragover", function (event) {
    if (!event.dataTransfer || !Array.from(event.dataTransfer.types || []).includes("Files")) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
    drop.classList.add("over");
  });
  document.addEventListener("dragleave", function (event) {
    if (event.target === document.documentElement || event.target === drop) drop.classList.remove("over");
  });
  document.addEventListener("drop", function (event) {
    if (!event.dataTransfer || !event.dataTransfer.files || !event.dataTransfer.files.length) return;
    event.preventDefault();
    drop.classList.remove("over");
    OpenFiles(event.dataTransfer.files);
  });
  $("close-all").addEventListener("click", function () {
    state.files = [];
    state.chosen = null;
    Keep();
    Render();
    Say("All records closed.");
    input.focus();
  });
  $("keep").addEventListener("change", function () {
    if (!Keep()) {
      $("keep").checked = false;
      Say("The browser cannot keep the records: its storage is off or full.");
      return;
    }
    Say($("keep").checked ? "The records are kept in this browser until you untick the switch or close them."
                          : "The records are no longer kept: they are gone when this tab closes.");
  });
  $("export-csv").addEventListener("click", function () {
    Download("class-table.csv", "text/csv;charset=utf-8", TableCsv());
  });
  const printView = $("print-view");
  function ClosePrintView() {
    printView.hidden = true;
    document.body.classList.remove("printing");
    $("print-open").focus();
  }
  $("print-open").addEventListener("click", function () {
    printView.hidden = false;
    document.body.classList.add("printing");
    $("print-now").focus();
  });
  $("print-close").addEventListener("click", ClosePrintView);
  $("print-now").addEventListener("click", function () { window.print(); });
  document.addEventListener("keydown", function (event) {
    if (event.key === "Escape" && !printView.hidden) ClosePrintView();
  });

  // The service worker keeps the site (this page too) for offline use.
  if ("serviceWorker" in navigator && window.isSecureContext)
    navigator.serviceWorker.register("sw.js").catch(function () {});

  const ready = LoadModule().then(function (module) {
    state.module = module;
    state.kinds = Kinds();
    state.columns = CallText("columns").split(",");
    $("checker").textContent = "Each line is checked against its seed with the problems of " +
                               "version " + CallText("version") + ".";
    let kept = null;
    try {
      kept = JSON.parse(window.localStorage.getItem(kKeepKey) || "null");
    } catch (e) {
      kept = null;
    }
    if (Array.isArray(kept) && kept.length) {
      $("keep").checked = true;
      OpenTexts(kept.filter(function (f) { return f && typeof f.name === "string" &&
                                                  typeof f.text === "string"; }));
    } else {
      Render();
    }
    document.body.dataset.ready = "1";
  }, function (error) {
    state.failure = "the checking module could not be started (" + error.message + ")";
    Say("This page cannot read records: " + state.failure + ".");
    document.body.dataset.ready = "failed";
  });

  return {
    ready: ready,
    csv: function () { return TableCsv(); },
    openTexts: OpenTexts,
    state: state,
  };
})();
