// The practice record of the browser edition: the tutor's CSV lines
// collected for as long as the tab is open (kept in its session storage, so
// that a reload, such as the monochrome switch's, loses none), a
// "Download practice record" button beside the printer's, and the student's
// name field kept with it, whose name goes in every line. The program
// reaches it as TalvorRecord; a learning platform may give the name with
// TalvorRecord.setStudent(name). Other scripts of the page (scorm.js) watch
// it: a watcher is told of each problem's start and of every text appended.
"use strict";
var TalvorRecord = (function () {
  const kKey = "talvor-practice-record";
  const kStudentKey = "talvor-practice-student";
  const kLongestName = 60;
  let text = "";
  let student = "";
  try {
    text = window.sessionStorage.getItem(kKey) || "";
    student = window.sessionStorage.getItem(kStudentKey) || "";
  } catch (e) {
    // No storage (switched off): the record lasts as long as the page.
  }

  // A name as the record takes it: no control characters, no blanks at
  // either end, at most 60 characters.
  function clean(name) {
    const plain = String(name).replace(/[\u0000-\u001f\u007f]/g, " ").trim();
    return [...plain].slice(0, kLongestName).join("").trim();
  }
  student = clean(student);

  const label = document.createElement("label");
  label.id = "record-student-label";
  label.textContent = "Student's name ";
  const field = document.createElement("input");
  field.type = "text";
  field.id = "record-student";
  field.maxLength = kLongestName;
  field.autocomplete = "name";
  field.value = student;
  label.appendChild(field);

  function keepStudent(name) {
    student = clean(name);
    try {
      window.sessionStorage.setItem(kStudentKey, student);
    } catch (e) {
      // Full or switched off: the page still has it.
    }
  }
  field.addEventListener("input", function () { keepStudent(field.value); });
  const button = document.createElement("button");
  button.type = "button";
  button.id = "record-download";
  button.textContent = "Download practice record";
  button.disabled = text === "";
  const printer = document.getElementById("print-view-open");
  if (printer) printer.insertAdjacentElement("afterend", button);
  else document.body.appendChild(button);
  button.insertAdjacentElement("afterend", label);

  // A new address for each download, given back once the download has it.
  button.addEventListener("click", function () {
    const url = URL.createObjectURL(new Blob([text], { type: "text/csv;charset=utf-8" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = "practice-record.csv";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
  });

  function Keep() {
    button.disabled = text === "";
    try {
      window.sessionStorage.setItem(kKey, text);
    } catch (e) {
      // Full or switched off: the page still has it.
    }
  }

  // Watchers: fn("started") when a problem is shown, fn("lines", text) after
  // text is appended. One that fails does not stop the others or the program.
  const watchers = [];
  function Tell(what, value) {
    for (const watcher of watchers) {
      try {
        watcher(what, value);
      } catch (e) {
        console.error("practice record watcher: " + (e && e.message || e));
      }
    }
  }

  return {
    append: function (lines) {
      text += lines;
      Keep();
      Tell("lines", lines);
    },
    text: function () { return text; },
    // The whole record replaced (a learning platform gives it back on resume).
    replace: function (newText) {
      text = String(newText);
      Keep();
    },
    problemStarted: function () { Tell("started"); },
    watch: function (watcher) { watchers.push(watcher); },
    // The student's name of every line from now on (may be empty).
    student: function () { return student; },
    setStudent: function (name) {
      keepStudent(name);
      field.value = student;
    },
  };
})();
