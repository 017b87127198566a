#!/usr/bin/env bash
# Formats every manual page under $1 with all of groff's warnings on; any
# warning (a stray request, a line that cannot be broken) fails.
set -euo pipefail
pages=$(find "$1" -name '*.1')
[ -n "$pages" ] || { echo "no manual pages under $1"; exit 1; }
status=0
for page in $pages; do
  warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -K utf8 -ww -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "$page:"; echo "$warnings"; status=1
  fi
done
exit $status
