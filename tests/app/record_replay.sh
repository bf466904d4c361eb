#!/usr/bin/env bash
# Record and replay, end to end. A run driven by input lines (the menu from the first scene, the
# training ground on foot), the autoplay demo's mission and a run with copied lines are recorded
# with --record; each recording, replayed headless twice, must pass its own end-state checks and
# end in the same state as the recorded run, down to every field, store key and game log line
# (--dump-state). Then a person's windowed run, played with X events under Xvfb (SDL takes them
# as from a hand), replays headless to its state.
# Usage: record_replay.sh OUTPOST   (from the repository's root)
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# A dumped state without the lines that say how the run was made (recorder, window, sound,
# store, frame count, the demo's own word that it starts a mission).
state() {
  grep -v -e '^log record: ' -e '^log window: ' -e '^log audio: ' -e '^log prefs: in memory' \
    -e '^log ran [0-9]* frames' -e '^log autoplay: starting a mission' "$1"
}

same_state() {  # WHAT A B
  if ! diff <(state "$2") <(state "$3") > "$tmp/diff"; then
    head -n 20 "$tmp/diff"
    fail "$1: the states differ"
  fi
}

# Replays a recording twice headless; both must pass and end as the recorded run did.
replay_twice() {  # NAME RECORDED_STATE
  local name=$1 recorded=$2
  for i in 1 2; do
    if ! "$bin" --headless --scenario "$tmp/$name.scenario" --dump-state "$tmp/$name.$i" \
      > "$tmp/$name.out$i"; then
      tail -n 25 "$tmp/$name.out$i"
      fail "$name: replay $i did not pass"
    fi
    same_state "$name replay $i" "$recorded" "$tmp/$name.$i"
  done
  grep -q '^expect state ' "$tmp/$name.scenario" || fail "$name: the recording checks no state"
  echo "ok: $name ($(grep -c '^input ' "$tmp/$name.scenario") input lines," \
    "$(awk '/^frames /{n+=$2} END{print n}' "$tmp/$name.scenario") frames)"
}

record_driven() {  # NAME DRIVER [ARGS...]
  local name=$1 driver=$2
  shift 2
  if ! "$bin" --headless --scenario "$driver" "$@" --record "$tmp/$name.scenario" \
    --dump-state "$tmp/$name.0" > "$tmp/$name.out0"; then
    tail -n 25 "$tmp/$name.out0"
    fail "$name: the driven run did not pass"
  fi
  replay_twice "$name" "$tmp/$name.0"
}

record_driven menu "$here/record_menu.scenario"
record_driven training "$here/record_training.scenario" --scene Training

# Free play with the autoplayer: the demo goes from the menu into a mission and fights; the
# replay has the same kills.
"$bin" --headless --autoplay --frames 2400 --record "$tmp/autoplay.scenario" \
  --dump-state "$tmp/autoplay.0" > "$tmp/autoplay.out0" 2>&1 || fail "autoplay: the run"
grep -q '^load GamePlay$' "$tmp/autoplay.scenario" || fail "autoplay: no mission started"
grep -Eq '^    EnemyKilled = [1-9]' "$tmp/autoplay.0" || fail "autoplay: no kill to replay"
replay_twice autoplay "$tmp/autoplay.0"

# A recording with lines that are not input: the copied click, call and expectations replay.
cat > "$tmp/copied_driver.scenario" << 'EOF'
frames 20
click /Canvas/MainPannel/Shop
frames 5
expect visible /Canvas/StorePannel true
call Menu OpenMianPannel
frames 5
input key escape down
frames 2
input key escape up
frames 5
EOF
record_driven copied "$tmp/copied_driver.scenario" --scene Menu
grep -q '^click /Canvas/MainPannel/Shop$' "$tmp/copied.scenario" || fail "copied: no click line"
if grep -q '^input mouse' "$tmp/copied.scenario"; then
  fail "copied: the click's own pointer went in as input"
fi

# A run that dies (SIGKILL) leaves a recording that plays what led up to it.
"$bin" --headless --autoplay --frames 100000000 --record "$tmp/killed.scenario" \
  > /dev/null 2>&1 &
run=$!
sleep 1.5
kill -KILL "$run"
wait "$run" 2> /dev/null
grep -q '^frames ' "$tmp/killed.scenario" || fail "killed: no frames were written"
"$bin" --headless --scenario "$tmp/killed.scenario" > "$tmp/killed.out" ||
  { tail -n 5 "$tmp/killed.out"; fail "killed: the recording does not play"; }
echo "ok: killed ($(awk '/^frames /{n+=$2} END{print n}' "$tmp/killed.scenario") frames kept)"

# A person in a window: X events through SDL, recorded, then replayed headless.
if ! command -v xdotool > /dev/null || ! command -v xvfb-run > /dev/null; then
  echo "skipped: the windowed run needs xvfb-run and xdotool"
  exit 0
fi
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$here/record_window_play.sh" \
  "$bin" "$tmp" > "$tmp/window.log" 2>&1
grep -q '^game exit 0$' "$tmp/window.log" || { tail -n 20 "$tmp/window.log"; fail "window: the game"; }
grep -q '^input key w down$' "$tmp/window.scenario" || fail "window: the keys were not recorded"
grep -q '^input mouse button 0 down$' "$tmp/window.scenario" || fail "window: no click recorded"
replay_twice window "$tmp/window.0"
exit 0
