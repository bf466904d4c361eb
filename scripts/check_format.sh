#!/usr/bin/env bash
# Fails, naming the files, when a C++ file differs from the committed .clang-format style.
# Fix with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
                       while read -r f; do [[ -f "$f" ]] && echo "$f"; done)
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
# Batches in parallel; each reports "FILE:LINE:COL: error: code should be clang-formatted".
rc=0
out=$(printf '%s\0' "${files[@]}" |
      xargs -0 -n 40 -P "${OUTPOST_JOBS:-4}" clang-format --dry-run -Werror 2>&1) || rc=$?
mapfile -t bad < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
                   <<<"$out" | sort -u)
if ((rc != 0 && ${#bad[@]} == 0)); then
  echo "format: clang-format failed:" >&2
  echo "$out" >&2
  exit 1
fi
if ((${#bad[@]})); then
  echo "format: ${#bad[@]} file(s) differ from .clang-format; run clang-format -i on:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "format: ${#files[@]} files follow .clang-format"
