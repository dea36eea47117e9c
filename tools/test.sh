#!/usr/bin/env bash
# Builds and runs every test: a GCC build (with the benchmarks compiled), then
# a Clang build under AddressSanitizer and UndefinedBehaviorSanitizer that
# also runs the fuzz targets briefly.  Any sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh
jobs=$(nproc)

echo "== GCC build"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs"

echo "== Clang build with AddressSanitizer and UndefinedBehaviorSanitizer"
CC=clang CXX=clang++ cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZAN_SANITIZE=ON -DZAN_FUZZ=ON >/dev/null
cmake --build build/sanitize -j"$jobs"
reports="$root/build/sanitize/reports"
rm -rf "$reports" && mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
status=0
ctest --test-dir build/sanitize --output-on-failure -j"$jobs" || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports:"
  for f in "$reports"/*; do echo "--- $f"; head -n 60 "$f"; done
  status=1
fi
if [ "$status" -eq 0 ]; then
  echo "all tests passed in both builds"
fi
exit "$status"
