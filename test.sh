#!/usr/bin/env bash
# Builds everything and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")"
preset=${OUTPOST_PRESET:-release}
scripts/setup.sh "$preset"
ctest --preset "$preset" -j "${OUTPOST_JOBS:-$(nproc)}" "$@"
