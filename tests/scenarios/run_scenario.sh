#!/usr/bin/env bash
# Runs one or more scenario files in order against the game, headless, sharing one temp folder
# (a restart test is two files on the same --prefs file). Header lines of a file:
#   #! args: --scene Sample --prefs @TMP/prefs.db    extra arguments; @TMP is the shared folder
#   #! exit: 2                                       the exit code the run must end with
set -u
bin=$1
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for f in "$@"; do
  args=$(sed -n 's/^#! args: *//p' "$f" | head -n 1)
  args=${args//@TMP/$tmp}
  want=$(sed -n 's/^#! exit: *//p' "$f" | head -n 1)
  want=${want:-0}
  echo "== $(basename "$f") $args"
  # shellcheck disable=SC2086
  "$bin" --headless --scenario "$f" $args
  rc=$?
  if [[ "$rc" != "$want" ]]; then
    echo "$(basename "$f"): exit code $rc, expected $want"
    exit 1
  fi
done
exit 0
