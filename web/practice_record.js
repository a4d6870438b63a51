// The practice record of the browser edition: the tutor's CSV lines
// collected for as long as the tab is open (kept in its session storage, so
// that a reload, such as the monochrome switch's, loses none), and a
// "Download practice record" button beside the printer's. The program
// reaches it as TalvorRecord.
"use strict";
var TalvorRecord = (function () {
  const kKey = "talvor-practice-record";
  let text = "";
  try {
    text = window.sessionStorage.getItem(kKey) || "";
  } catch (e) {
    // No storage (switched off): the record lasts as long as the page.
  }
  const button = document.createElement("button");
  button.type = "button";
  button.id = "record-download";
  button.textContent = "Download practice record";
  button.disabled = text === "";
  const printer = document.getElementById("print-view-open");
  if (printer) printer.insertAdjacentElement("afterend", button);
  else document.body.appendChild(button);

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

  return {
    append: function (lines) {
      text += lines;
      button.disabled = false;
      try {
        window.sessionStorage.setItem(kKey, text);
      } catch (e) {
        // Full or switched off: the page still has it.
      }
    },
    text: function () { return text; },
  };
})();
