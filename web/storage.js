// The printed reports kept in the browser's storage for this site (its folder
// on its server), so that a reload, a restart of the browser or a new visit
// still offers them. Where the storage cannot be used (switched off, or full)
// the page keeps the text only while it is open, and says so.
"use strict";

var TalvorStorage = (function () {
  const key = "talvor:LPT1.TXT:" + new URL(".", window.location.href).pathname;
  let store = null;
  try {
    store = window.localStorage;
    store.getItem(key);
  } catch (e) {
    store = null;  // storage switched off, or a page opened from the disk in some browsers
  }
  return {
    // True when the browser lets the site keep anything.
    available: function () { return store !== null; },
    // The printed text kept so far ("" when none).
    load: function () {
      try {
        return (store && store.getItem(key)) || "";
      } catch (e) {
        return "";
      }
    },
    // Keeps `text` (nothing for ""); false when the storage refused it.
    save: function (text) {
      if (!store) return false;
      try {
        if (text) store.setItem(key, text);
        else store.removeItem(key);
        return true;
      } catch (e) {
        return false;
      }
    },
    // Calls `changed` with the text when another page of the site changes it.
    watch: function (changed) {
      window.addEventListener("storage", function (event) {
        if (event.key === key || event.key === null) changed(event.newValue || "");
      });
    },
  };
})();
