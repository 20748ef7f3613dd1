#!/usr/bin/env bash
# Unknown flags and bad values: one message on stderr, exit status 2.
set -uo pipefail
game="$1"
for args in "--no-such-flag" "--frames abc" "--fps 0" "--report xml" "--screenshot 12" "--screenshot x:shot.png" "--levels -1"; do
  # shellcheck disable=SC2086
  err=$("$game" $args 2>&1 >/dev/null)
  status=$?
  if [[ $status -ne 2 ]]; then echo "'$args' exited $status, expected 2"; exit 1; fi
  if [[ $(printf '%s\n' "$err" | wc -l) -ne 1 ]]; then echo "'$args' printed more than one line: $err"; exit 1; fi
done
echo "bad flags ok"
