#!/usr/bin/env bash
# Crash soak of the progress store: N runs of the game buying grenade and health kit packs from
# a scenario, each killed with SIGKILL at a random moment. After every kill the store, opened as
# the game opens it, must hold exactly the purchases the run confirmed (its "... ok" lines), or
# one more (the one committing at the kill), each one whole: coins and items together.
# Usage: scripts/crash_soak.sh [N]   N runs (default 100); OUTPOST_BUILD: the build folder
# (default build/release). CTest runs a short form.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-100}
build=${OUTPOST_BUILD:-build/release}
game=$build/app/outpost
dump=$build/tests/prefs_dump
for f in "$game" "$dump"; do
  [[ -x $f ]] || { echo "crash_soak: $f is missing; build first (./test.sh)"; exit 2; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
store=$tmp/prefs.db

printf 'prefs totalcoins 1000000000\n' > "$tmp/setup.scenario"
for ((i = 0; i < 3000; ++i)); do
  echo "call Menu Add_Gernade 1"    # 150 coins, 2 grenades
  echo "call Menu Add_HealthKit 1"  # 200 coins, 1 kit
done > "$tmp/buy.scenario"
"$game" --headless --scene Menu --prefs "$store" --scenario "$tmp/setup.scenario" > /dev/null

# Prints "coins grenades kits"; fails when opening the store had anything to say.
read_store() {
  "$dump" "$store" totalcoins gernade HealCount 2> "$tmp/dump.err" > "$tmp/dump.out"
  if [[ -s $tmp/dump.err ]]; then
    echo "crash_soak: opening the store said:" >&2
    cat "$tmp/dump.err" >&2
    return 1
  fi
  awk '{printf "%s ", $2}' "$tmp/dump.out"
}

read -r coins grenades kits <<< "$(read_store)"
total=0 during=0 oneMore=0
for ((run = 1; run <= runs; ++run)); do
  "$game" --headless --scene Menu --prefs "$store" --scenario "$tmp/buy.scenario" > "$tmp/out" 2>&1 &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 700)))"
  kill -KILL "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  confirmed=$(grep -c '^line [0-9]*: call Menu .* \.\.\. ok$' "$tmp/out" || true)
  read -r c g k <<< "$(read_store)"
  boughtG=$(((g - grenades) / 2)) boughtK=$((k - kits))
  applied=$((boughtG + boughtK))
  # Each run buys grenades, kits, grenades, ... from its first line.
  if ((applied != confirmed && applied != confirmed + 1)) || (((g - grenades) % 2 != 0)) ||
    ((boughtG != (applied + 1) / 2 || boughtK != applied / 2)) ||
    ((c != coins - 150 * boughtG - 200 * boughtK)); then
    echo "crash_soak: run $run confirmed $confirmed purchases but the store holds $applied more" \
      "(coins $coins -> $c, grenades $grenades -> $g, kits $kits -> $k)"
    exit 1
  fi
  ((confirmed > 0)) && during=$((during + 1))
  ((applied == confirmed + 1)) && oneMore=$((oneMore + 1))
  total=$((total + confirmed)) coins=$c grenades=$g kits=$k
done
echo "crash soak: $runs runs killed ($during of them during purchases), $total confirmed" \
  "purchases, none lost, none torn; $oneMore kills landed one unconfirmed purchase"
