// Makes the browser edition's site into learning-platform packages, SCORM 1.2
// and SCORM 2004 (4th edition), run by `make scorm`:
//   node scorm_package.js SITE_DIR OUT_DIR [--seed=N] [--target=N] [--mastery=N] [--tolerance=P]
// writes OUT_DIR/talvor-scorm12.zip and OUT_DIR/talvor-scorm2004.zip: the
// site's files (no pre-compressed .br/.gz copies, which some platforms
// refuse) with imsmanifest.xml at the root. The manifest's one item launches
// index.html, with ?seed=N as its parameters when a seed is given (and
// tolerance=P, the percentage within which an answer is "close", when one
// is given, as ?tolerance= in the page's address); the page's
// script learns the package's version, the problems that complete the
// activity (--target, 1 when not given) and the passing score (--mastery,
// 0-100; none: the activity is completed, never passed or failed), which
// the manifest also gives the platform (adlcp:masteryscore in 1.2, the
// primary objective's minimum measure in 2004). Debian's zip writes the zips.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");

const kLargestSeed = 4294967295;

// --seed=N, --target=N, --mastery=N, --tolerance=P (or the value as the next
// word); an empty value is as if not given. Throws on anything else.
function ParseOptions(args) {
  const options = { seed: null, target: 1, mastery: null, tolerance: null };
  for (let i = 0; i < args.length; ++i) {
    const m = /^--(seed|target|mastery|tolerance)(?:=(.*))?$/.exec(args[i]);
    if (!m) throw new Error("unknown argument " + JSON.stringify(args[i]));
    const value = m[2] !== undefined ? m[2] : args[++i];
    if (value === undefined) throw new Error("--" + m[1] + " needs a value");
    if (value === "") continue;
    if (m[1] === "seed") {
      if (!/^[0-9]{1,10}$/.test(value) || Number(value) > kLargestSeed)
        throw new Error("SEED must be a whole number from 0 to " + kLargestSeed + ", not " + JSON.stringify(value));
      options.seed = String(Number(value));
    } else if (m[1] === "target") {
      if (!/^[0-9]{1,6}$/.test(value) || Number(value) < 1)
        throw new Error("TARGET must be a whole number of problems, 1 or more, not " + JSON.stringify(value));
      options.target = Number(value);
    } else if (m[1] === "tolerance") {
      // As the tutor reads ?tolerance=: a percentage from 0 to 100, at most six places.
      if (!/^[0-9]{1,3}(\.[0-9]{1,6})?$/.test(value) || Number(value) > 100)
        throw new Error("TOLERANCE must be a percentage from 0 to 100 (such as 0.5), not " + JSON.stringify(value));
      options.tolerance = value;
    } else {
      if (!/^[0-9]{1,3}(\.[0-9]{1,2})?$/.test(value) || Number(value) > 100)
        throw new Error("MASTERY must be a score from 0 to 100, not " + JSON.stringify(value));
      options.mastery = String(Number(value));
    }
  }
  return options;
}

function Xml(text) {
  return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
      .replace(/"/g, "&quot;");
}

// The site's files that go into a package, sorted (the manifest lists them).
function PackageFiles(siteDir) {
  return fs.readdirSync(siteDir, { withFileTypes: true })
      .filter(function (e) { return e.isFile() && !/\.(br|gz)$/.test(e.name) && e.name !== "imsmanifest.xml"; })
      .map(function (e) { return e.name; })
      .sort();
}

// index.html with the package's settings on the script that starts the page.
function LaunchPage(index, version, options) {
  let settings = ' data-scorm="' + version + '" data-scorm-target="' + options.target + '"';
  if (options.mastery !== null) settings += ' data-scorm-mastery="' + options.mastery + '"';
  const marked = index.replace(/<script src="([^"]+)"(?=[^>]* data-module=)/, function (whole) {
    return whole + settings;
  });
  if (marked === index) throw new Error("index.html has no script with data-module: build the site with make web");
  return marked;
}

function Manifest(version, files, options) {
  const v12 = version === "1.2";
  const name = "talvor-scorm" + (v12 ? "12" : "2004") + (options.seed !== null ? "-seed-" + options.seed : "");
  const title = "TALVOR tutor" + (options.seed !== null ? ", problem set " + options.seed : "");
  const query = [];
  if (options.seed !== null) query.push("seed=" + options.seed);
  if (options.tolerance !== null) query.push("tolerance=" + options.tolerance);
  const parameters = query.length ? ' parameters="' + Xml("?" + query.join("&")) + '"' : "";
  let lines = ['<?xml version="1.0" encoding="UTF-8"?>'];
  if (v12) {
    lines.push('<manifest identifier="' + name + '" version="1.0"',
               '    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"',
               '    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">');
  } else {
    lines.push('<manifest identifier="' + name + '" version="1.0"',
               '    xmlns="http://www.imsglobal.org/xsd/imscp_v1p1"',
               '    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_v1p3"',
               '    xmlns:imsss="http://www.imsglobal.org/xsd/imsss">');
  }
  lines.push('  <metadata>',
             '    <schema>ADL SCORM</schema>',
             '    <schemaversion>' + (v12 ? "1.2" : "2004 4th Edition") + '</schemaversion>',
             '  </metadata>',
             '  <organizations default="talvor-organization">',
             '    <organization identifier="talvor-organization">',
             '      <title>' + Xml(title) + '</title>',
             '      <item identifier="talvor-item" identifierref="talvor-resource" isvisible="true"' + parameters + '>',
             '        <title>' + Xml(title) + '</title>');
  if (options.mastery !== null) {
    if (v12) lines.push('        <adlcp:masteryscore>' + options.mastery + '</adlcp:masteryscore>');
    else {
      lines.push('        <imsss:sequencing>',
                 '          <imsss:objectives>',
                 '            <imsss:primaryObjective objectiveID="talvor-practice" satisfiedByMeasure="true">',
                 '              <imsss:minNormalizedMeasure>' + Number(options.mastery) / 100 + '</imsss:minNormalizedMeasure>',
                 '            </imsss:primaryObjective>',
                 '          </imsss:objectives>',
                 '        </imsss:sequencing>');
    }
  }
  lines.push('      </item>',
             '    </organization>',
             '  </organizations>',
             '  <resources>',
             '    <resource identifier="talvor-resource" type="webcontent" adlcp:' +
                 (v12 ? "scormtype" : "scormType") + '="sco" href="index.html">');
  for (const file of files) lines.push('      <file href="' + Xml(file) + '"/>');
  lines.push('    </resource>', '  </resources>', '</manifest>', '');
  return lines.join("\n");
}

// Writes both packages; returns their paths.
function BuildPackages(siteDir, outDir, options) {
  const files = PackageFiles(siteDir);
  if (!files.includes("index.html")) throw new Error(siteDir + " has no index.html: run make web");
  const index = fs.readFileSync(path.join(siteDir, "index.html"), "utf8");
  fs.mkdirSync(outDir, { recursive: true });
  const written = [];
  for (const version of ["1.2", "2004"]) {
    const stage = fs.mkdtempSync(path.join(os.tmpdir(), "talvor-scorm-"));
    try {
      for (const file of files) fs.copyFileSync(path.join(siteDir, file), path.join(stage, file));
      fs.writeFileSync(path.join(stage, "index.html"), LaunchPage(index, version, options));
      fs.writeFileSync(path.join(stage, "imsmanifest.xml"), Manifest(version, files, options));
      const zip = path.resolve(outDir, "talvor-scorm" + (version === "1.2" ? "12" : "2004") + ".zip");
      fs.rmSync(zip, { force: true });
      // The manifest first, then the files in order; no extra attributes.
      execFileSync("zip", ["-q", "-X", "-9", zip, "imsmanifest.xml"].concat(files), { cwd: stage });
      written.push(zip);
    } finally {
      fs.rmSync(stage, { recursive: true, force: true });
    }
  }
  return written;
}

module.exports = { ParseOptions, BuildPackages, Manifest, LaunchPage, PackageFiles };

if (require.main === module) {
  const [siteDir, outDir] = process.argv.slice(2, 4);
  if (!outDir) {
    console.error("usage: node scorm_package.js SITE_DIR OUT_DIR [--seed=N] [--target=N] [--mastery=N] [--tolerance=P]");
    process.exit(2);
  }
  try {
    const options = ParseOptions(process.argv.slice(4));
    for (const zip of BuildPackages(siteDir, outDir, options)) console.log(zip);
  } catch (error) {
    console.error("scorm_package.js: " + error.message);
    process.exit(1);
  }
}
