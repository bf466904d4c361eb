#!/usr/bin/env bash
# Bad input to the executable: flags out of range or not finite, and scenario files that are not
# small regular files, each refused with exit 2 and a message, never a hang or a wrong start.
# Usage: bad_input.sh OUTPOST_BINARY
set -u
game=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkfifo "$tmp/fifo.scenario"
head -c $((16 * 1024 * 1024 + 1)) /dev/zero | tr '\0' '#' > "$tmp/big.scenario"
printf 'prefs totalcoins 99999999999\n' > "$tmp/overflow.scenario"
failed=0

# expect EXIT TEXT ARGS...: the run ends with EXIT within 20 s and prints TEXT.
expect() {
  local want=$1 text=$2
  shift 2
  timeout 20 "$game" --headless --frames 2 "$@" > "$tmp/out" 2>&1
  local rc=$?
  if [[ $rc -ne $want ]] || ! grep -qF -- "$text" "$tmp/out"; then
    echo "FAIL: $* ended with $rc (want $want) and said:"
    sed 's/^/    /' "$tmp/out" | tail -5
    failed=1
  else
    echo "ok: $*"
  fi
}

expect 2 "no scene '4294967299'" --scene 4294967299
expect 2 "no scene '-1'" --scene -1
expect 0 "ran 2 frames" --scene 3
expect 2 "must be a finite number" --ad-video-seconds nan
expect 2 "must be a finite number" --ad-video-seconds 1e39
expect 2 "not in range" --width 100000
expect 2 "Could not convert" --seed -1
expect 2 "not a regular file" --scenario /dev/zero
expect 2 "not a regular file" --scenario "$tmp/fifo.scenario"
expect 2 "larger than" --scenario "$tmp/big.scenario"
expect 2 "overflow.scenario:1:" --scenario "$tmp/overflow.scenario"
expect 2 "record: cannot write" --record "$tmp/no/such/folder/run.scenario"
expect 1 "cannot write the state" --dump-state "$tmp/no/such/folder/state.txt"
printf 'wait 1\nscene Menu\n' > "$tmp/late_scene.scenario"
expect 2 "late_scene.scenario:2:" --scenario "$tmp/late_scene.scenario"
exit $failed
