#!/usr/bin/env bash
# Runs a GoogleTest binary as an unprivileged user, for the cases that permissions decide
# (read-only files and folders) and that root, who ignores permissions, skips. CI runs as root.
# Usage: run_unprivileged.sh BINARY [gtest args...]
# Exit 77 (CTest: skipped) when not root (the suite already ran them as this user) or when the
# machine does not let root drop its rights; otherwise the binary's result, and a failure if
# any test still skipped.
set -uo pipefail
bin=$1
shift
if [[ $(id -u) -ne 0 ]]; then
  echo "unprivileged: already running as $(id -un); the suite itself ran these cases"
  exit 77
fi
user=nobody
if ! command -v setpriv >/dev/null || ! id -u "$user" >/dev/null 2>&1; then
  echo "unprivileged: no setpriv or no user $user here; cannot drop root's rights"
  exit 77
fi
uid=$(id -u "$user")
gid=$(id -g "$user")
drop=(setpriv --reuid="$uid" --regid="$gid" --clear-groups)
if ! "${drop[@]}" true 2>/dev/null; then
  echo "unprivileged: this machine does not let root become $user"
  exit 77
fi
# The user may not reach the build folder: run a copy from a folder of its own.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
chmod 755 "$dir"
cp "$bin" "$dir/" && chmod 755 "$dir/$(basename "$bin")"
install -d -o "$uid" -g "$gid" "$dir/home" "$dir/tmp"
out=$(cd "$dir" && "${drop[@]}" env HOME="$dir/home" TMPDIR="$dir/tmp" \
      "./$(basename "$bin")" "$@" 2>&1)
rc=$?
echo "$out"
if ((rc != 0)); then exit "$rc"; fi
if grep -q '^\[  SKIPPED \]' <<<"$out"; then
  echo "unprivileged: tests skipped even as $user"
  exit 1
fi
