#!/usr/bin/env bash
# Runs the fuzz targets under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang into
# build-fuzz/ (or $BUILD_DIR): each target named as an argument (all of them by default) for
# FUZZ_SECONDS seconds (20 by default), or for RUNS inputs when RUNS is set. Exits non-zero on a finding,
# whose reproducer libFuzzer writes to the working folder (crash-…).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-fuzz}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(ligne_element fichier_import configuration filtre_nombre)
cmake -S . -B "$BUILD_DIR" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRANDOSAC_FUZZ=ON -DRANDOSAC_SANITIZE=ON -DRANDOSAC_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
if [ -n "${RUNS:-}" ]; then limit=(-runs="$RUNS"); else limit=(-max_total_time="${FUZZ_SECONDS:-20}"); fi
# The fuzzer adds the inputs it finds to its first corpus folder: give it a copy of the seeds.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
for t in "${targets[@]}"; do
  mkdir "$corpus/$t"
  cp fuzz/corpus/"$t"/* "$corpus/$t"/
  if ! "$BUILD_DIR"/fuzz/fuzz_"$t" "${limit[@]}" -max_len=4096 -print_final_stats=1 "$corpus/$t" \
    >"$corpus/$t.log" 2>&1; then
    tail -n 60 "$corpus/$t.log"
    echo "fuzz_$t: finding, reproducer written to the working folder" >&2
    exit 1
  fi
  echo "fuzz_$t: $(grep -o 'number_of_executed_units: *[0-9]*' "$corpus/$t.log" | grep -o '[0-9]*$') inputs, no finding"
done
