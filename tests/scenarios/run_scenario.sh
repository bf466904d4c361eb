#!/usr/bin/env bash
# Runs one or more scenario files in order against the game, headless, sharing one temp folder
# (a restart test is two files on the same --prefs file). Header lines of a file:
#   #! args: --scene Sample --prefs @TMP/prefs.db    extra arguments; @TMP is the shared folder
#   #! exit: 2                                       the exit code the run must end with
#   #! windowed                                      run in a window under Xvfb
#   #! check-png: @TMP/shot.png                      a screenshot that must not be blank
# Inside a file, `screenshot ${SCENARIO_TMP}/shot.png` writes into the same folder.
set -u
bin=$1
pngcheck=$2
shift 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SCENARIO_TMP=$tmp
for f in "$@"; do
  args=$(sed -n 's/^#! args: *//p' "$f" | head -n 1)
  args=${args//@TMP/$tmp}
  want=$(sed -n 's/^#! exit: *//p' "$f" | head -n 1)
  want=${want:-0}
  echo "== $(basename "$f") $args"
  if grep -q '^#! windowed' "$f"; then
    # D-Bus and the Mesa driver leave untraceable allocations at exit; memory errors still count.
    # shellcheck disable=SC2086
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --scenario "$f" $args
  else
    # shellcheck disable=SC2086
    "$bin" --headless --scenario "$f" $args
  fi
  rc=$?
  if [[ "$rc" != "$want" ]]; then
    echo "$(basename "$f"): exit code $rc, expected $want"
    exit 1
  fi
  while read -r png; do
    png=${png//@TMP/$tmp}
    "$pngcheck" "$png" || { echo "$(basename "$f"): $png is blank or missing"; exit 1; }
  done < <(sed -n 's/^#! check-png: *//p' "$f")
done
exit 0
