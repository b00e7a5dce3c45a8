#!/usr/bin/env bash
# A short run of every fuzz target built in BUILD (default build-fuzz): each replays its seeds
# and past finds, then fuzzes for SECONDS (default 5). Fails when any target finds a fault; the
# input that made it fail is left in BUILD/fuzz/artifacts/ (commit it under fuzz/finds/<target>/).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-5}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/fuzz/artifacts"
failed=()
ran=0
for exe in "$build"/fuzz/fuzz_*; do
  [[ -f $exe && -x $exe ]] || continue
  target=$(basename "$exe")
  name=${target#fuzz_}
  # The fuzzer adds what it finds to its first folder: a scratch copy, so that the seeds stay.
  work="$build/fuzz/run/$name"
  rm -rf "$work"
  mkdir -p "$work"
  seeds=()
  [[ -d $build/fuzz/corpus/$name ]] && seeds+=("$build/fuzz/corpus/$name")
  dict=()
  [[ -f fuzz/$name.dict ]] && dict+=("-dict=fuzz/$name.dict")
  echo "== $target: ${seconds}s"
  if ! "$exe" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 \
      -artifact_prefix="$build/fuzz/artifacts/$name-" -print_final_stats=1 \
      "$work" "${seeds[@]}" 2>"$build/fuzz/run/$name.log"; then
    tail -n 60 "$build/fuzz/run/$name.log"
    failed+=("$target")
  else
    grep -E "^stat::number_of_executed_units|^INFO: Running with|Done [0-9]+ runs" \
      "$build/fuzz/run/$name.log" | tail -n 2
  fi
  ran=$((ran + 1))
done
if ((ran == 0)); then
  echo "no fuzz targets in $build/fuzz" >&2
  exit 1
fi
if ((${#failed[@]})); then
  echo "fuzz targets that failed: ${failed[*]} (inputs in $build/fuzz/artifacts/)" >&2
  exit 1
fi
echo "all $ran fuzz targets ran clean"
