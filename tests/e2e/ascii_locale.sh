#!/usr/bin/env bash
# With a locale that cannot encode the box and arrow characters (LANG=C),
# the programs draw them with the terminal's line-drawing character set:
# the launcher's and the tutor's master menus, read with that set, are
# the same screens as with a UTF-8 locale, boxes and arrow keys included.
. "$(dirname "$0")/lib.sh"

# The settled screen with the line-drawing set (between SO and SI) read as
# the characters it draws, colours left out.
drawn() {
  settled -e | perl -CO -ne '
    BEGIN { %m = (q => "\x{2500}", x => "\x{2502}", l => "\x{250C}", k => "\x{2510}",
                  m => "\x{2514}", j => "\x{2518}", t => "\x{251C}", u => "\x{2524}",
                  w => "\x{252C}", v => "\x{2534}", n => "\x{253C}", "-" => "\x{2191}",
                  "." => "\x{2193}", "+" => "\x{2192}", "," => "\x{2190}", a => "\x{2592}",
                  "0" => "\x{2588}"); $set = 0 }
    s/\e\[[0-9;:]*m//g; chomp; $out = "";
    for $c (split //) {
      if ($c eq "\x0e") { $set = 1; next }
      if ($c eq "\x0f") { $set = 0; next }
      $out .= ($set && exists $m{$c}) ? $m{$c} : $c;
    }
    $out =~ s/ +$//; print "$out\n";'
}
plain() { settled | sed 's/ *$//'; }

check() {
  local program=$1 ready=$2 utf8 ascii
  start "'$BIN/$program'"
  wait_for "$ready"
  utf8=$(plain)
  stop
  start "env -u LC_ALL -u LC_CTYPE LANG=C '$BIN/$program'"
  wait_for "$ready"
  ascii=$(drawn)
  stop
  printf '%s\n' "$utf8" | grep -qF "┌" || fail "$program: no box in the UTF-8 screen"
  printf '%s\n' "$utf8" | grep -qF "↑" || fail "$program: no arrow in the UTF-8 screen"
  [ "$ascii" = "$utf8" ] || {
    diff <(printf '%s\n' "$utf8") <(printf '%s\n' "$ascii") >&2
    fail "$program: the LANG=C screen differs"
  }
}

check talmenu "Press the ESC key to leave (exit) the program."
check talquiz "Press the ESC key to return to the previous menu."
echo "PASS"
