// The test's learning platform: scorm-again's run-time as the platform's API
// object (window.API for 1.2, window.API_1484_11 for 2004), every call the
// package makes recorded with its arguments and result, and the package's
// launch page opened in the frame as a platform does.
"use strict";
window.talvorCalls = [];

// Launches the package: options.version "1.2" or "2004"; options.launch the
// launch page with the item's parameters; options.data what the platform kept
// of an earlier session (scorm-again's loadFromJSON); options.api "none" for
// no API object, "other" for the other version's object only;
// options.refuse: a prefix of elements whose writes the platform refuses
// (scorm-again's own answer to a write of a read-only element).
window.Launch = function (options) {
  const v12 = options.version === "1.2";
  const runtime = v12 ? new Scorm12API({ logLevel: 5 }) : new Scorm2004API({ logLevel: 5 });
  if (options.data) runtime.loadFromJSON(options.data, "cmi");
  const recorded = {};
  const methods = v12
      ? ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit", "LMSGetLastError",
         "LMSGetErrorString", "LMSGetDiagnostic"]
      : ["Initialize", "Terminate", "GetValue", "SetValue", "Commit", "GetLastError", "GetErrorString",
         "GetDiagnostic"];
  const setter = v12 ? "LMSSetValue" : "SetValue";
  for (const name of methods) {
    recorded[name] = function () {
      const args = Array.prototype.slice.call(arguments);
      let result;
      if (name === setter && options.refuse && String(args[0]).startsWith(options.refuse))
        result = runtime[setter](v12 ? "cmi.core.student_id" : "cmi.learner_id", "refused");
      else result = runtime[name].apply(runtime, args);
      window.talvorCalls.push({ call: name, args: args, result: result });
      return result;
    };
  }
  window.talvorRuntime = runtime;
  if (options.api !== "none") {
    if (options.api === "other") window[v12 ? "API_1484_11" : "API"] = recorded;
    else window[v12 ? "API" : "API_1484_11"] = recorded;
  }
  // The package in the frame; options.how "between": in a frame of its own
  // inside options.between (a page of another origin); "window": in a window
  // of its own, opened by the platform.
  if (options.how === "window") window.open(options.launch, "talvor-package");
  else document.getElementById("content").src = options.how === "between" ? options.between : options.launch;
};
