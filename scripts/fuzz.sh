#!/usr/bin/env bash
# Runs every fuzz target of a libFuzzer build for a set time each, one after
# another, and prints what each did: executions per second, the coverage
# (libFuzzer's cov: edges and ft: features) and its corpus.
#   scripts/fuzz.sh BUILD_DIR FUZZ_DIR SECONDS
# Each target starts from its corpus FUZZ_DIR/corpus/NAME (new inputs go to
# BUILD_DIR/corpus/NAME, not into the source tree) with FUZZ_DIR/NAME.dict as
# its dictionary and the libFuzzer options of FUZZ_DIR/NAME.options (one
# -flag=value a line) where they exist. An input that fails a target is saved
# in FUZZ_DIR/corpus/NAME/ as found-crash-..., and the run fails.
set -uo pipefail
# Every path absolute: a target may work in a directory of its own.
build=$(realpath "$1")
fuzz_dir=$(realpath "$2")
seconds=$3
logs="$build/logs"
mkdir -p "$logs"
failed=()
rows=()
start_all=$(date +%s)
for source in "$fuzz_dir"/*.cpp; do
  name=$(basename "$source" .cpp)
  program="$build/bin/fuzz_$name"
  seeds="$fuzz_dir/corpus/$name"
  work="$build/corpus/$name"
  mkdir -p "$work"
  options=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10
           -artifact_prefix="$seeds/found-")
  [ -f "$fuzz_dir/$name.dict" ] && options+=(-dict="$fuzz_dir/$name.dict")
  if [ -f "$fuzz_dir/$name.options" ]; then
    while read -r option; do
      [ -n "$option" ] && [ "${option#\#}" = "$option" ] && options+=("$option")
    done < "$fuzz_dir/$name.options"
  fi
  echo "== $name: $seconds s"
  started=$(date +%s)
  "$program" "${options[@]}" "$work" "$seeds" > "$logs/$name.log" 2>&1
  status=$?
  took=$(( $(date +%s) - started ))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$logs/$name.log" | tail -1)
  last=$(grep -E '^#[0-9]+.*cov: ' "$logs/$name.log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\/[0-9a-zA-Z]*\).*/\1/p' <<<"$last")
  rows+=("$(printf '%-16s %6ss %12s %10s %7s %7s %12s' "$name" "$took" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}")")
  if [ $status -ne 0 ]; then
    failed+=("$name")
    echo "   FAILED (exit $status); log: $logs/$name.log"
    grep -E 'ERROR|property failed|SUMMARY|Test unit written' "$logs/$name.log" | head -20 | sed 's/^/   /'
  else
    echo "   ${speed:-?} executions/s, cov: ${cov:-?}, ft: ${ft:-?}"
  fi
done
echo
printf '%-16s %7s %12s %10s %7s %7s %12s\n' target time runs exec/s cov ft corpus
for row in "${rows[@]}"; do echo "$row"; done
echo "total: $(( $(date +%s) - start_all )) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]} (the inputs are in $fuzz_dir/corpus/<target>/found-*)"
  exit 1
fi
