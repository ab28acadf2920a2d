#!/usr/bin/env bash
# Runs every fuzzer of build/fuzz for SECONDS (default 20), all at once, each over
# seeds made from the packaged files. Fails when one finds a crash, a leak, a hang,
# a blow-up of memory or a sanitizer's complaint; the input that did it is kept in
# build/fuzz/runs/NAME/ and can be replayed: build/fuzz/tests/fuzz/NAME_fuzzer FILE.
set -euo pipefail
cd "$(dirname "$0")/../.."
shopt -s nullglob globstar
seconds=${1:-20}
fuzzers=build/fuzz/tests/fuzz
runs=build/fuzz/runs
rm -rf "$runs"

# seed NAME FILE...: a fresh corpus for NAME; the fuzzer adds what it finds there, not in data/.
seed() {
  local name=$1
  shift
  mkdir -p "$runs/$name/corpus"
  local file
  for file in "$@"; do cp "$file" "$runs/$name/corpus/$(printf '%s' "$file" | tr '/' '_')"; done
}
seed layout data/layouts/**/*.json
seed list data/Data/**/*.json
seed settings tests/fuzz/settings/*.json
seed wav data/Sounds/**/*.wav

declare -A pids
for name in layout list settings wav; do
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024
           -artifact_prefix="$runs/$name/" -print_final_stats=1)
  [[ -f tests/fuzz/$name.dict ]] && options+=(-dict="tests/fuzz/$name.dict")
  "$fuzzers/${name}_fuzzer" "${options[@]}" "$runs/$name/corpus" >"$runs/$name/log" 2>&1 &
  pids[$name]=$!
done

failed=0
for name in layout list settings wav; do
  if wait "${pids[$name]}"; then
    echo "fuzz $name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$runs/$name/log" | grep -o '[0-9]*$') runs, nothing found"
  else
    failed=1
    echo "fuzz $name: FOUND A FAULT; the log ends:"
    tail -n 40 "$runs/$name/log"
    ls "$runs/$name"/crash-* "$runs/$name"/leak-* "$runs/$name"/timeout-* "$runs/$name"/oom-* 2>/dev/null || true
  fi
done
exit "$failed"
