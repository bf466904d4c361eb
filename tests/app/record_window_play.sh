#!/usr/bin/env bash
# Inside Xvfb (record_replay.sh starts it): the game in a window on the training ground,
# recording, played by X events as a hand would (xdotool): a click, W held while the mouse
# turns, a shot, a grenade; then the window is told to close (SIGTERM, which SDL turns into a
# quit). Leaves TMP/window.scenario and the state the run ended in, TMP/window.0.
# Usage: record_window_play.sh OUTPOST TMP
set -u
bin=$1
tmp=$2
"$bin" --scene Training --prefs "$tmp/window.db" --record "$tmp/window.scenario" \
  --dump-state "$tmp/window.0" &
game=$!
if ! window=$(timeout 60 xdotool search --sync --onlyvisible --name Outpost | head -n 1); then
  kill "$game"
  echo "no window"
  exit 1
fi
sleep 1
xdotool mousemove --window "$window" 640 360 click 1
sleep 0.3
xdotool keydown w
sleep 0.6
xdotool mousemove_relative -- 80 -10
sleep 0.3
xdotool keyup w click 1
sleep 0.3
xdotool key g
sleep 1
kill -TERM "$game"
wait "$game"
echo "game exit $?"
