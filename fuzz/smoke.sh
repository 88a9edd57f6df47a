#!/usr/bin/env bash
# A short run of the fuzz targets under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang
# into build-fuzz/ (or $BUILD_DIR). RUNS sets the number of inputs (20000 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-fuzz}
cmake -S . -B "$BUILD_DIR" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRANDOSAC_FUZZ=ON -DRANDOSAC_SANITIZE=ON -DRANDOSAC_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --target fuzz_ligne_element fuzz_fichier_import -j "$(nproc)"
for cible in ligne_element fichier_import; do
  # The fuzzer adds the inputs it finds to its first corpus folder: give it a copy of the seeds.
  corpus=$(mktemp -d)
  cp fuzz/corpus/"$cible"/* "$corpus"/
  "$BUILD_DIR"/fuzz/fuzz_"$cible" -runs="${RUNS:-20000}" -max_len=4096 "$corpus" || { rm -rf "$corpus"; exit 1; }
  rm -rf "$corpus"
done
