#!/usr/bin/env bash
# Runs soldier_bench under callgrind and prints the instructions of each measured section: per
# tick for one soldier tick (the sight ray and the registry query), a bare Bullet ray and a bare
# scan, and per simulated second for the fights; then the fights' speed from a normal run.
# Needs valgrind (scripts/packages.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/release/bench/soldier_bench}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/cg.%p" "$bench" >"$out/run.txt" 2>"$out/valgrind.txt"
for f in "$out"/cg.*; do
  desc=$(grep -a '^desc: Trigger: Client Request: ' "$f" | sed 's/^desc: Trigger: Client Request: //' || true)
  [ -n "$desc" ] || continue
  total=$(grep -a '^summary: ' "$f" | awk '{print $2}')
  n=${desc##*n=}
  case "$desc" in
    fight*) per=$(grep "^fight n=$n:" "$out/run.txt" | sed 's/^fight n=[0-9]*: \([0-9.]*\) simulated.*/\1/')
            unit="per simulated second" ;;
    *) per=$(grep "^ticks n=$n:" "$out/run.txt" | sed 's/.*: \([0-9]*\) ticks.*/\1/')
       unit="per tick" ;;
  esac
  awk -v d="$desc" -v t="$total" -v p="$per" -v u="$unit" 'BEGIN { printf "%-18s %12.0f instructions %s\n", d, t / p, u }'
done | sort
echo "-- a normal run:"
"$bench"
