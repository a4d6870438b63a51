// The page inside a learning platform (a SCORM 1.2 or 2004 package made by
// scripts/scorm_package.js): the package's index.html carries data-scorm on
// its script ("1.2" or "2004"), data-scorm-target (the problems that complete
// the activity) and data-scorm-mastery (a passing score, 0-100, used when
// the platform gives none). Without data-scorm, or when no platform's API
// object is found, nothing here runs and nothing on the page changes.
//
// With a platform: initialize once; the tutor's practice record (TalvorRecord)
// starts from what the platform kept (cmi.suspend_data); every problem
// finished or left becomes one interaction, the score, the status and the
// suspend data, then a commit; the page's hiding commits, and pagehide or the
// Finish button finishes, once; no call after that. A refused call is
// logged with its error number and the tutor goes on. The platform's data is
// read as plain text only, never as markup or code.
"use strict";

var TalvorScorm = (function () {
  const kInactive = { active: false };
  const config = document.querySelector("script[data-scorm]");
  if (!config) return kInactive;
  const version = config.dataset.scorm;
  if (version !== "1.2" && version !== "2004") return kInactive;
  const v12 = version === "1.2";

  // The standard discovery: the window and its parents (at most 500 steps, a
  // frame of another origin passed over), then the opener and its parents.
  function LookIn(win, name) {
    try {
      const api = win[name];
      const needed = v12 ? ["LMSInitialize", "LMSSetValue", "LMSGetValue", "LMSCommit", "LMSFinish"]
                         : ["Initialize", "SetValue", "GetValue", "Commit", "Terminate"];
      if (api && needed.every(function (f) { return typeof api[f] === "function"; })) return api;
    } catch (e) {
      // Another origin's window: not ours to read.
    }
    return null;
  }
  function SearchUp(start, name) {
    let win = start;
    for (let step = 0; win && step <= 500; ++step) {
      const api = LookIn(win, name);
      if (api) return api;
      let parent = null;
      try {
        parent = win.parent;
      } catch (e) {
        return null;
      }
      if (!parent || parent === win) return null;
      win = parent;
    }
    return null;
  }
  function FindApi(name) {
    const api = SearchUp(window, name);
    if (api) return api;
    let opener = null;
    try {
      opener = window.opener;
    } catch (e) {
      opener = null;
    }
    return opener ? SearchUp(opener, name) : null;
  }
  const api = FindApi(v12 ? "API" : "API_1484_11");
  if (!api) return kInactive;

  const calls = v12
      ? { initialize: "LMSInitialize", finish: "LMSFinish", get: "LMSGetValue", set: "LMSSetValue",
          commit: "LMSCommit", error: "LMSGetLastError", errorText: "LMSGetErrorString" }
      : { initialize: "Initialize", finish: "Terminate", get: "GetValue", set: "SetValue",
          commit: "Commit", error: "GetLastError", errorText: "GetErrorString" };
  const kSuspendLimit = v12 ? 4096 : 64000;
  const target = PositiveWhole(config.dataset.scormTarget, 1);
  let mastery = Percent(config.dataset.scormMastery);
  // "new" until initialized, "running", then "finished" (also after a refused
  // initialize): no call is made once finished.
  let state = "new";
  const startTime = Date.now();

  function PositiveWhole(text, fallback) {
    return /^[0-9]{1,6}$/.test(text || "") && Number(text) >= 1 ? Number(text) : fallback;
  }
  function Percent(text) {
    if (!/^[0-9]{1,3}(\.[0-9]{1,4})?$/.test(text || "")) return null;
    const value = Number(text);
    return value <= 100 ? value : null;
  }

  // --- Calls -------------------------------------------------------------
  function Call(name, args) {
    if (state === "finished") return "";
    try {
      const result = api[name].apply(api, args);
      return result === undefined || result === null ? "" : String(result);
    } catch (e) {
      console.warn("SCORM: " + name + " failed: " + (e && e.message || e));
      return "";
    }
  }
  function Refused(what) {
    const code = Call(calls.error, []);
    const text = code ? Call(calls.errorText, [code]) : "";
    console.warn("SCORM: " + what + " refused by the platform: error " + (code || "unknown") +
                 (text ? " (" + text + ")" : ""));
  }
  function Done(name, args, what) {
    const ok = Call(name, args) === "true";
    if (!ok) Refused(what);
    return ok;
  }
  function SetValue(element, value) {
    return Done(calls.set, [element, String(value)], calls.set + "(" + element + ", " + value + ")");
  }
  // A value the platform has, or "" (an element it has no value for is not
  // an error worth a word: 1.2 answers "", 2004 error 403).
  function GetValue(element) {
    const value = Call(calls.get, [element]);
    if (value === "") {
      const code = Call(calls.error, []);
      if (code !== "" && code !== "0" && code !== "403") {
        const text = Call(calls.errorText, [code]);
        console.warn("SCORM: " + calls.get + "(" + element + ") refused by the platform: error " +
                     code + (text ? " (" + text + ")" : ""));
      }
    }
    return value;
  }
  function Commit() { return Done(calls.commit, [""], calls.commit); }

  // --- Times -------------------------------------------------------------
  function Two(n) { return (n < 10 ? "0" : "") + n; }
  // 1.2: HHHH:MM:SS.SS; 2004: ISO 8601 (PT1H2M3.4S).
  function Span(ms) {
    const hundredths = Math.max(0, Math.round(ms / 10));
    const h = Math.floor(hundredths / 360000), m = Math.floor(hundredths / 6000) % 60;
    const s = (hundredths % 6000) / 100;
    if (v12) {
      const hh = String(h).padStart(4, "0");
      return hh + ":" + Two(m) + ":" + (s < 10 ? "0" : "") + s.toFixed(2);
    }
    let text = "PT";
    if (h) text += h + "H";
    if (m) text += m + "M";
    if (s || (!h && !m)) text += Number(s.toFixed(2)) + "S";
    return text;
  }
  // 1.2: the time of day HH:MM:SS; 2004: the date and time.
  function Moment(ms) {
    const d = new Date(ms);
    const time = Two(d.getHours()) + ":" + Two(d.getMinutes()) + ":" + Two(d.getSeconds());
    if (v12) return time;
    return d.getFullYear() + "-" + Two(d.getMonth() + 1) + "-" + Two(d.getDate()) + "T" + time;
  }

  // --- The record --------------------------------------------------------
  // RFC 4180 lines (CR LF ends; quoted fields with doubled quotes).
  function CsvRecords(text) {
    const records = [];
    let fields = [], field = "", quoted = false;
    for (let i = 0; i < text.length; ++i) {
      const c = text[i];
      if (quoted) {
        if (c === "\"" && text[i + 1] === "\"") { field += "\""; ++i; }
        else if (c === "\"") quoted = false;
        else field += c;
      } else if (c === "\"") quoted = true;
      else if (c === ",") { fields.push(field); field = ""; }
      else if (c === "\n") { fields.push(field.replace(/\r$/, "")); records.push(fields); fields = []; field = ""; }
      else field += c;
    }
    if (field !== "" || fields.length) { fields.push(field); records.push(fields); }
    return records;
  }
  function CsvField(text) {
    return /[",\r\n]|^ | $/.test(text) ? "\"" + text.replace(/"/g, "\"\"") + "\"" : text;
  }
  // The record's layout, as the tutor writes its header (practice/record_layout.h).
  const kRecordHeader = ["Student", "Date and time", "Seed", "Problem", "Number", "Answer",
                         "Calculator solution", "Table solution", "Result", "Tolerance", "Data",
                         "Version"];

  // The problems of this attempt: each { seed, kind, number, result, answer,
  // time } (result "equal", "close", "not equal" or "left with ESC"), and
  // older ones summarised by seed and kind when the suspend data would be too long.
  const kResultCodes = { "equal": "e", "close": "c", "not equal": "n", "left with ESC": "l" };
  const kResultWords = { e: "equal", c: "close", n: "not equal", l: "left with ESC" };
  let problems = [];
  let summaries = [];  // { seed, kind, answered, right, left }
  let total = { answered: 0, right: 0, left: 0 };  // of seeds summarised away altogether

  function IsRight(result) { return result === "equal" || result === "close"; }
  function Counts() {
    const counts = { answered: total.answered, right: total.right, left: total.left };
    for (const s of summaries) {
      counts.answered += s.answered;
      counts.right += s.right;
      counts.left += s.left;
    }
    for (const p of problems) {
      if (p.result === "left with ESC") ++counts.left;
      else {
        ++counts.answered;
        if (IsRight(p.result)) ++counts.right;
      }
    }
    return counts;
  }

  // The suspend data, version 1, one item a line:
  //   talvor 1                    the version
  //   k TITLE                     a kind, numbered from 0 in order
  //   s SEED                      the seed of the lines below (a number or clock)
  //   p KIND NUMBER RESULT ANSWER MINUTE   a problem (result e, c, n or l;
  //                               answer _ when none; minute: minutes since
  //                               1970 in base 36)
  //   o KIND ANSWERED RIGHT LEFT  earlier problems of that kind and seed, summarised
  //   a ANSWERED RIGHT LEFT       earlier problems of other seeds, summarised
  const kTitle = /^[ -~]{1,80}$/;
  const kSeed = /^(?:[0-9]{1,10}|clock)$/;
  const kAnswer = /^[!-~]{1,40}$/;

  // The kinds in the order the suspend data first had them, so that a
  // longer text starts as the shorter one did.
  const kindOrder = [];
  function KnowKind(title) {
    if (kindOrder.indexOf(title) < 0) kindOrder.push(title);
  }

  function Encode() {
    const used = new Set();
    for (const x of summaries.concat(problems)) used.add(x.kind);
    const kinds = kindOrder.filter(function (k) { return used.has(k); });
    function KindOf(title) { return kinds.indexOf(title); }
    const bySeed = new Map();
    function Group(seed) {
      if (!bySeed.has(seed)) bySeed.set(seed, []);
      return bySeed.get(seed);
    }
    for (const s of summaries)
      Group(s.seed).push("o " + KindOf(s.kind) + " " + s.answered + " " + s.right + " " + s.left);
    for (const p of problems)
      Group(p.seed).push("p " + KindOf(p.kind) + " " + p.number + " " + kResultCodes[p.result] + " " +
                         (p.answer || "_") + " " + Math.floor(p.time / 60000).toString(36));
    let lines = ["talvor 1"];
    for (const k of kinds) lines.push("k " + k);
    if (total.answered || total.left) lines.push("a " + total.answered + " " + total.right + " " + total.left);
    for (const [seed, items] of bySeed) lines = lines.concat(["s " + seed], items);
    return lines.join("\n");
  }

  function SummaryOf(seed, kind) {
    let s = summaries.find(function (x) { return x.seed === seed && x.kind === kind; });
    if (!s) {
      s = { seed: seed, kind: kind, answered: 0, right: 0, left: 0 };
      summaries.push(s);
    }
    return s;
  }
  function Summarise(p, into) {
    if (p.result === "left with ESC") ++into.left;
    else {
      ++into.answered;
      if (IsRight(p.result)) ++into.right;
    }
  }

  // The suspend data within the platform's limit: the oldest problems are
  // summarised first, the last problem of each kind and seed kept (it carries
  // the kind's number, with which the next problem goes on); then the
  // problems of other seeds than the latest go into one total.
  function SuspendText() {
    let text = Encode();
    while (text.length > kSuspendLimit) {
      const last = new Map();
      problems.forEach(function (p, i) { last.set(p.seed + "\n" + p.kind, i); });
      const oldest = problems.findIndex(function (p, i) { return last.get(p.seed + "\n" + p.kind) !== i; });
      if (oldest < 0) break;
      const p = problems.splice(oldest, 1)[0];
      Summarise(p, SummaryOf(p.seed, p.kind));
      text = Encode();
    }
    if (text.length > kSuspendLimit && problems.length) {
      const latest = problems[problems.length - 1].seed;
      for (const p of problems.filter(function (x) { return x.seed !== latest; })) Summarise(p, total);
      for (const s of summaries.filter(function (x) { return x.seed !== latest; })) {
        total.answered += s.answered;
        total.right += s.right;
        total.left += s.left;
      }
      problems = problems.filter(function (x) { return x.seed === latest; });
      summaries = summaries.filter(function (x) { return x.seed === latest; });
      text = Encode();
    }
    if (text.length > kSuspendLimit) text = text.slice(0, text.lastIndexOf("\n", kSuspendLimit));
    return text;
  }

  // The platform's suspend data read back; anything not understood is left out.
  function Decode(text) {
    const lines = String(text).split("\n");
    if (lines[0] !== "talvor 1") return;
    const kinds = [];
    let seed = null;
    for (const line of lines.slice(1)) {
      let m;
      if ((m = /^k (.+)$/.exec(line)) && kTitle.test(m[1])) {
        kinds.push(m[1]);
        KnowKind(m[1]);
      }
      else if ((m = /^s (.+)$/.exec(line))) seed = kSeed.test(m[1]) ? m[1] : null;
      else if ((m = /^a ([0-9]{1,6}) ([0-9]{1,6}) ([0-9]{1,6})$/.exec(line))) {
        total = { answered: Number(m[1]), right: Math.min(Number(m[2]), Number(m[1])), left: Number(m[3]) };
      } else if (seed !== null && (m = /^o ([0-9]{1,3}) ([0-9]{1,6}) ([0-9]{1,6}) ([0-9]{1,6})$/.exec(line)) &&
                 Number(m[1]) < kinds.length) {
        const s = SummaryOf(seed, kinds[Number(m[1])]);
        s.answered += Number(m[2]);
        s.right += Math.min(Number(m[3]), Number(m[2]));
        s.left += Number(m[4]);
      } else if (seed !== null && (m = /^p ([0-9]{1,3}) ([0-9]{1,6}) ([ecnl]) (\S{1,40}) ([0-9a-z]{1,9})$/.exec(line)) &&
                 Number(m[1]) < kinds.length && Number(m[2]) >= 1 && (m[4] === "_" || kAnswer.test(m[4]))) {
        problems.push({ seed: seed, kind: kinds[Number(m[1])], number: Number(m[2]),
                        result: kResultWords[m[3]], answer: m[4] === "_" ? "" : m[4],
                        time: parseInt(m[5], 36) * 60000 });
      }
    }
  }

  // The record's lines made again from the problems kept: the fields the
  // suspend data holds (the figures and solutions are not kept there).
  // The record's Date and time: local time with its UTC offset, as the tutor writes it.
  function DateAndTime(ms) {
    const d = new Date(ms);
    const offset = -d.getTimezoneOffset();
    const zone = (offset < 0 ? "-" : "+") + Two(Math.floor(Math.abs(offset) / 60)) + ":" + Two(Math.abs(offset) % 60);
    return d.getFullYear() + "-" + Two(d.getMonth() + 1) + "-" + Two(d.getDate()) + "T" +
           Two(d.getHours()) + ":" + Two(d.getMinutes()) + ":" + Two(d.getSeconds()) + zone;
  }
  function RecordText(student) {
    if (!problems.length) return "";
    let text = kRecordHeader.join(",") + "\r\n";
    for (const p of problems) {
      const fields = { "Student": student, "Date and time": DateAndTime(p.time), "Seed": p.seed,
                       "Problem": p.kind, "Number": String(p.number), "Answer": p.answer,
                       "Result": p.result };
      text += kRecordHeader.map(function (name) { return CsvField(fields[name] || ""); }).join(",") + "\r\n";
    }
    return text;
  }

  // --- Problems ----------------------------------------------------------
  let interaction = 0;
  let problemStart = startTime;

  function Identifier(kind, seed, number) {
    const slug = kind.toLowerCase().replace(/[^a-z0-9]+/g, "-").replace(/^-|-$/g, "").slice(0, 200);
    return (slug || "problem") + "_" + seed + "_" + number;
  }
  function Decimal(text) { return /^-?[0-9]{1,10}(\.[0-9]+)?$/.test(text) ? text : null; }

  function Noted(fields) {
    const field = function (name) {
      const i = kRecordHeader.indexOf(name);
      return i >= 0 && i < fields.length ? fields[i] : "";
    };
    const kind = field("Problem");
    const seed = kSeed.test(field("Seed")) ? field("Seed") : "clock";
    const result = field("Result");
    if (!(result in kResultCodes) || !kTitle.test(kind)) return;
    if (!/^[0-9]{1,6}$/.test(field("Number")) || Number(field("Number")) < 1) return;
    const number = Number(field("Number"));
    const answer = result === "left with ESC" ? "" : field("Answer");
    const solution = field("Calculator solution");
    const now = Date.now();
    KnowKind(kind);
    problems.push({ seed: seed, kind: kind, number: number, result: result,
                    answer: kAnswer.test(answer) ? answer : "", time: now });

    const n = "cmi.interactions." + interaction++ + ".";
    SetValue(n + "id", Identifier(kind, seed, number));
    SetValue(n + "type", "numeric");
    if (!v12) SetValue(n + "description", kind);
    SetValue(n + (v12 ? "time" : "timestamp"), Moment(problemStart));
    if (Decimal(answer)) SetValue(n + (v12 ? "student_response" : "learner_response"), answer);
    if (Decimal(solution))
      SetValue(n + "correct_responses.0.pattern", v12 ? solution : solution + "[:]" + solution);
    SetValue(n + "result", IsRight(result) ? "correct" : (v12 ? "wrong" : "incorrect"));
    SetValue(n + "latency", Span(now - problemStart));
    problemStart = now;

    const counts = Counts();
    const prefix = v12 ? "cmi.core.score." : "cmi.score.";
    let raw = null;
    if (counts.answered) {
      raw = Number((100 * counts.right / counts.answered).toFixed(2));
      SetValue(prefix + "raw", raw);
      SetValue(prefix + "min", 0);
      SetValue(prefix + "max", 100);
      if (!v12) SetValue(prefix + "scaled", Number((raw / 100).toFixed(4)));
    }
    if (counts.answered >= target) {
      const passed = mastery !== null && raw !== null ? raw >= mastery : null;
      if (v12) SetValue("cmi.core.lesson_status", passed === null ? "completed" : passed ? "passed" : "failed");
      else {
        SetValue("cmi.completion_status", "completed");
        if (passed !== null) SetValue("cmi.success_status", passed ? "passed" : "failed");
      }
    }
    SetValue("cmi.suspend_data", SuspendText());
    Commit();
  }

  function Watch(what, value) {
    if (state !== "running") return;
    if (what === "started") {
      problemStart = Date.now();
      return;
    }
    if (what !== "lines") return;
    // The tutor writes only records of this layout (it continues no other).
    for (const fields of CsvRecords(value))
      if (fields.join(",") !== kRecordHeader.join(",")) Noted(fields);
  }

  // --- Start and finish --------------------------------------------------
  function Save() {
    SetValue(v12 ? "cmi.core.exit" : "cmi.exit", "suspend");
    SetValue(v12 ? "cmi.core.session_time" : "cmi.session_time", Span(Date.now() - startTime));
    Commit();
  }
  function Finish() {
    if (state !== "running") return;
    Save();
    Done(calls.finish, [""], calls.finish);
    state = "finished";
    finishButton.disabled = true;
    finishButton.textContent = "Finished";
  }

  document.documentElement.classList.add("in-platform");
  const finishButton = document.createElement("button");
  finishButton.type = "button";
  finishButton.id = "platform-finish";
  finishButton.textContent = "Finish";
  finishButton.title = "Save the practice in the course and end this session";
  finishButton.addEventListener("click", Finish);
  const bar = document.getElementById("bar");
  if (bar) bar.insertBefore(finishButton, document.getElementById("status"));

  if (Done(calls.initialize, [""], calls.initialize)) {
    state = "running";
    const status = GetValue(v12 ? "cmi.core.lesson_status" : "cmi.completion_status");
    if (status === "not attempted" || status === "" || (!v12 && status === "unknown"))
      SetValue(v12 ? "cmi.core.lesson_status" : "cmi.completion_status", "incomplete");
    // The platform's passing score (from the package's manifest) before the package's own.
    let given = GetValue(v12 ? "cmi.student_data.mastery_score" : "cmi.scaled_passing_score");
    if (!v12 && /^[0-9.]{1,12}$/.test(given)) given = String(Number((Number(given) * 100).toFixed(4)));
    given = Percent(given);
    if (given !== null) mastery = given;
    const student = GetValue(v12 ? "cmi.core.student_name" : "cmi.learner_name")
        .replace(/[\x00-\x1f\x7f]/g, " ").slice(0, 100);
    const count = Number(GetValue("cmi.interactions._count"));
    interaction = count >= 0 && count < 100000 ? Math.floor(count) : 0;
    Decode(GetValue("cmi.suspend_data"));
    // The record's lines carry the name as the record keeps it (the tutor
    // goes on with the numbers of its own lines).
    let name = student;
    if (typeof TalvorRecord.setStudent === "function") {
      TalvorRecord.setStudent(student);
      name = TalvorRecord.student();
    }
    TalvorRecord.replace(RecordText(name));
    Commit();
  } else {
    state = "finished";
    finishButton.disabled = true;
  }
  TalvorRecord.watch(Watch);

  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden" && state === "running") Save();
  });
  window.addEventListener("pagehide", Finish);

  return {
    active: true,
    version: version,
    finish: Finish,
    finished: function () { return state === "finished"; },
  };
})();
