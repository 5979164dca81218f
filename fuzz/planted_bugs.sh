#!/usr/bin/env bash
# Each patch in fuzz/planted/ plants a bug that its fuzz target must find.
# The tree is copied once; each bug in turn is applied to the copy, its target
# rebuilt and run until it reports a finding, and the bug taken out again.
# Usage: fuzz/planted_bugs.sh [work folder]   (VEK_PLANTED_SECONDS: the time
# each target gets, 120 by default)
set -euo pipefail
shopt -s nullglob
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$root/build-fuzz/planted}
seconds=${VEK_PLANTED_SECONDS:-120}

rm -rf "$work"
mkdir -p "$work/src" "$work/tmp"
trap 'rm -rf "$work/tmp"' EXIT
(cd "$root" && git ls-files -z | xargs -0 cp --parents -t "$work/src")
CXX=clang++ cmake -S "$work/src" -B "$work/build" -G Ninja -DVEK_FUZZ=ON -DVEK_TESTS=OFF -DVEK_WINDOWS=OFF >/dev/null

status=0
for bug in "$root"/fuzz/planted/*.patch; do
  name=$(basename "$bug" .patch)
  target=$(sed -n 's/^# target: //p' "$bug")
  patch -s -p1 -d "$work/src" < "$bug"
  cmake --build "$work/build" --target "$target" >/dev/null
  corpus=$work/corpus-$name
  mkdir -p "$corpus"
  for seeds in "$root/fuzz/corpus/$target" "$root/fuzz/corpus/${target#fuzz_}"; do
    if [ -d "$seeds" ]; then cp -r "$seeds/." "$corpus/"; fi
  done
  max_len=$(sed -n "s/^$target //p" "$root/fuzz/max_len")
  start=$SECONDS
  if TMPDIR=$work/tmp "$work/build/fuzz/$target" "$corpus" -max_total_time="$seconds" -timeout=10 -max_len="${max_len:-0}" \
       -artifact_prefix="$work/$name-" > "$work/$name.log" 2>&1; then
    echo "$name: NOT FOUND by $target in ${seconds}s"; status=1
  else
    echo "$name: found by $target in $((SECONDS - start))s"
  fi
  patch -s -R -p1 -d "$work/src" < "$bug"
done
exit $status
