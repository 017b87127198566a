#!/usr/bin/env bash
# Formats every manual page under $1 with all of groff's warnings on; any
# warning (a stray request, a line that cannot be broken) fails. The English
# pages are formatted a second time as man does in the C locale (plain
# ASCII), where every character they use needs its fallback. The NAME line of
# each page must reach whatis and apropos as written: lexgrog reads it as
# mandb does.
set -euo pipefail
pages=$(find "$1" -name '*.1')
[ -n "$pages" ] || { echo "no manual pages under $1"; exit 1; }
status=0
report() { echo "$1:"; echo "$2"; status=1; }
for page in $pages; do
  warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -K utf8 -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || report "$page" "$warnings"

  name=$(LC_ALL=C.UTF-8 lexgrog "$page" | sed 's/^[^"]*"//; s/"$//')
  program=$(basename "$page" .1)
  # the line after the first heading, its minus signs unescaped
  purpose=$(sed -n '/^\.SH/{n;p;q}' "$page" | sed 's/^[^ ]* \\- //; s/\\-/-/g')
  [ "$name" = "$program - $purpose" ] || report "$page" "lexgrog reads the NAME line as '$name'"

  case $page in
    */zh_CN/*) ;;
    *)
      ascii=$(LC_ALL=C groff -man -Tascii -k -K utf8 -ww "$page" 2>&1 >/dev/null)
      [ -z "$ascii" ] || report "$page (C locale)" "$ascii"
      ;;
  esac
done
exit $status
