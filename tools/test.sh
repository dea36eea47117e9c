#!/usr/bin/env bash
# Builds and runs every test: a GCC build (with the benchmarks compiled), then
# a Clang build under AddressSanitizer and UndefinedBehaviorSanitizer that
# also runs the fuzz targets briefly.  Any sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh
# ZAN_JOBS caps the parallel jobs on a shared machine.
jobs=${ZAN_JOBS:-$(nproc)}

# Root passes every permission check, so the programs whose tests depend on
# permissions (modes, private folders, read-only files, locks refused for
# permission, removal of closed folders) run a second time as an
# unprivileged user: one process per test, as CTest runs them, each with a
# home and a temporary folder made for that user.  A test that can pass
# only as root says so and skips.  Reports of the sanitizers go to
# "$2" when given.
unprivileged_programs=(tests_paths tests_platform_pkart tests_platform_fsvc tests_platform_win
                       tests_platform_pkaarchiver tests_cache tests_archive tests_tools)
unprivileged_user=65534
run_unprivileged() {
  local build=$1 reports=${2:-}
  if [ "$(id -u)" -ne 0 ]; then
    echo "(running unprivileged already: no second run)"
    return 0
  fi
  local scratch
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/zan-unprivileged-XXXXXX")
  chown "$unprivileged_user:$unprivileged_user" "$scratch"
  local program status=0
  for program in "${unprivileged_programs[@]}"; do
    "$build/tests/$program" --gtest_list_tests |
      awk -v p="$build/tests/$program" '/^[^ ]/ {suite=$1} /^  / {print p, suite $1}'
  done >"$scratch/tests"
  chmod 644 "$scratch/tests"
  export ZAN_SCRATCH=$scratch ZAN_USER=$unprivileged_user ZAN_REPORTS=$reports
  # shellcheck disable=SC2016
  nl -ba "$scratch/tests" | xargs -P "$jobs" -L 1 bash -c '
    n=$0 bin=$1 name=$2 own="$ZAN_SCRATCH/$0"
    mkdir -p "$own/home" "$own/tmp" && chown -R "$ZAN_USER:$ZAN_USER" "$own"
    sanitizers=()
    if [ -n "$ZAN_REPORTS" ]; then
      sanitizers=("ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:log_path=$own/asan"
                  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:log_path=$own/ubsan")
    fi
    if ! timeout 300 setpriv --reuid="$ZAN_USER" --regid="$ZAN_USER" --clear-groups \
        env -i PATH="$PATH" HOME="$own/home" TMPDIR="$own/tmp" LANG=C.UTF-8 "${sanitizers[@]}" \
        "$bin" --gtest_filter="$name" >"$own/log" 2>&1; then
      echo "FAILED as an unprivileged user: $(basename "$bin") $name"
      cat "$own/log"
      exit 1
    fi
    if [ -n "$ZAN_REPORTS" ]; then
      for f in "$own"/asan* "$own"/ubsan*; do [ -e "$f" ] && cp "$f" "$ZAN_REPORTS/"; done
    fi
    exit 0' || status=1
  echo "$(wc -l <"$scratch/tests") tests run again as an unprivileged user"
  rm -rf -- "$scratch"
  return "$status"
}

echo "== GCC build"
# Warnings fail both builds.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs"
echo "== GCC build, permission-dependent tests as an unprivileged user"
run_unprivileged build/release

echo "== Clang build with AddressSanitizer and UndefinedBehaviorSanitizer"
CC=clang CXX=clang++ cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZAN_SANITIZE=ON -DZAN_FUZZ=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build/sanitize -j"$jobs"
reports="$root/build/sanitize/reports"
rm -rf "$reports" && mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
status=0
ctest --test-dir build/sanitize --output-on-failure -j"$jobs" || status=$?
echo "== Clang build, permission-dependent tests as an unprivileged user"
run_unprivileged build/sanitize "$reports" || status=1
if compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports:"
  for f in "$reports"/*; do echo "--- $f"; head -n 60 "$f"; done
  status=1
fi
if [ "$status" -eq 0 ]; then
  echo "all tests passed in both builds"
fi
exit "$status"
