#!/usr/bin/env bash
# Checks a built package: lintian finds no error; it holds the programs,
# their manual pages, the desktop entry, the copyright and the site (the
# main page and the teacher's page); dpkg installs it into a scratch root,
# where talmenu --version answers with the package's version; and purging it
# leaves nothing behind.
set -euo pipefail
deb="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

echo "lintian $(basename "$deb")"
lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error "$deb" >/dev/null 2>&1

echo "contents"
dpkg-deb -c "$deb" | awk '{print $NF}' | tee "$root.list"
for f in ./usr/bin/talmenu ./usr/bin/talquiz ./usr/bin/talvor \
         ./usr/share/man/man1/talmenu.1.gz ./usr/share/man/man1/talquiz.1.gz \
         ./usr/share/man/man1/talvor.1.gz ./usr/share/applications/talmenu.desktop \
         ./usr/libexec/talvor/talvor-window \
         ./usr/share/icons/hicolor/scalable/apps/talvor.svg \
         ./usr/share/doc/talvor/copyright ./usr/share/doc/talvor/README.md.gz \
         ./usr/share/doc/talvor/teachers-guide.md.gz ./usr/share/talvor/index.html \
         ./usr/share/talvor/teacher.html; do
  grep -qx -- "$f" "$root.list" || { echo "missing from the package: $f"; exit 1; }
done
rm -f "$root.list"

# python3 suggested (the manual pages serve the site with it); the licence
# MIT, held by the courseware's authors; the one maintainer setting in the
# control file and the changelog alike.
[ "$(dpkg-deb -f "$deb" Suggests)" = python3 ] || { echo "Suggests: $(dpkg-deb -f "$deb" Suggests)"; exit 1; }
mkdir -p "$root/unpacked"
dpkg-deb -x "$deb" "$root/unpacked"
grep -qx "Copyright: 2026 The TALVOR courseware authors" "$root/unpacked/usr/share/doc/talvor/copyright" &&
  grep -qx "License: Expat" "$root/unpacked/usr/share/doc/talvor/copyright" ||
  { echo "the copyright file's licence"; exit 1; }
maintainer="$(dpkg-deb -f "$deb" Maintainer)"
zcat "$root/unpacked/usr/share/doc/talvor/changelog.gz" | grep -qF -- " -- $maintainer  " ||
  { echo "the changelog's maintainer is not $maintainer"; exit 1; }
echo "maintainer: $maintainer"
rm -rf "$root/unpacked"

# A dpkg database of its own; the libraries the programs need are the
# machine's, so the scratch root does not have to hold them.
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
if ! dpkg --root="$root" --log=/dev/null --force-depends --force-not-root -i "$deb" \
       >"$root.log" 2>&1; then
  cat "$root.log"; rm -f "$root.log"; exit 1
fi
rm -f "$root.log"

version="$(dpkg-deb -f "$deb" Version)"
for program in talmenu talquiz talvor; do
  said="$("$root/usr/bin/$program" --version)"
  [ "$said" = "$program $version" ] || { echo "$program --version said: $said"; exit 1; }
done
echo "installed: talmenu --version says $("$root/usr/bin/talmenu" --version)"

dpkg --root="$root" --log=/dev/null --force-not-root -P talvor >/dev/null
left="$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/lib" \
          -not -path "$root/var/lib/dpkg" -not -path "$root/var/lib/dpkg/*")"
if [ -n "$left" ]; then echo "left behind after purge:"; echo "$left"; exit 1; fi
echo "purged: nothing left behind"
