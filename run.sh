#!/usr/bin/env bash
# Builds the game and starts it: a window when a display is there, otherwise a headless demo.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh release
bin=build/release/app/outpost
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$bin" "$@"
fi
echo "run: no display found; playing a headless demo (set DISPLAY to play in a window)"
exec "$bin" --headless --scenario scripts/headless_demo.scenario --verbose "$@"
