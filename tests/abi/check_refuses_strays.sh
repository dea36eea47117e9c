#!/usr/bin/env bash
# The export check refuses a standard-library stray and reports a listed name
# that is missing.
#
#   check_refuses_strays.sh CHECK_SCRIPT PROBE_LIBRARY
set -euo pipefail

check=$1
probe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expect_refusal() {
  local wanted=$1
  if bash "$check" "$probe" "$work" >"$work/out" 2>&1; then
    echo "the check accepted the probe:"; cat "$work/out"; exit 1
  fi
  if ! grep -qF -- "$wanted" "$work/out"; then
    echo "missing \"$wanted\" in:"; cat "$work/out"; exit 1
  fi
}

echo zanGetEps >"$work/exports_probe.txt"
expect_refusal "exported but not listed: std::vector<int"

printf 'zanGetEps\nzanGetNaN\n' >"$work/exports_probe.txt"
expect_refusal "listed but not exported: zanGetNaN"
echo "strays and missing names are refused"
