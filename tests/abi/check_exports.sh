#!/usr/bin/env bash
# Checks the dynamic symbol table of a shared library against export lists.
#
#   check_exports.sh LIBRARY LIST_DIR
#
# Every name in LIST_DIR/exports_*.txt (one per line; C names as nm shows
# them, C++ names demangled without their parameter list, type information
# and vtables by their full demangled names; '#' starts a comment) must be
# defined.  Every defined name must be listed, or be the
# typeinfo / vtable of a listed class, or be a linker-made marker.  Nothing
# of the standard library, the compiler's runtime or boost may leave the
# library: a name of theirs is a stray like any other.
set -euo pipefail

lib=$1
list_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shopt -s nullglob
lists=("$list_dir"/exports_*.txt)
if [ ${#lists[@]} -eq 0 ]; then
  echo "no export lists in $list_dir" >&2
  exit 1
fi
sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e 's/^[[:space:]]*//' -e '/^$/d' "${lists[@]}" |
  sort -u >"$work/listed"

nm -D --defined-only "$lib" | awk '{ print $NF }' | sed 's/@.*//' | sort -u >"$work/raw"
c++filt <"$work/raw" >"$work/demangled"
paste -d '\t' "$work/raw" "$work/demangled" >"$work/symbols"

awk -F '\t' -v listed="$work/listed" -v missing_out="$work/missing" '
  BEGIN {
    while ((getline name < listed) > 0) {
      want[name] = 1
      # Classes with a listed member own their typeinfo and vtable.
      if (match(name, /^.*::/)) {
        cls = substr(name, 1, RLENGTH - 2)
        listedClass[cls] = 1
      }
    }
    linkerMade["_init"]; linkerMade["_fini"]; linkerMade["_edata"]
    linkerMade["_end"]; linkerMade["__bss_start"]
  }
  # Drops the parameter list (and what follows it) of a demangled name.
  function stripParams(s,    i, c, depth) {
    depth = 0
    for (i = 1; i <= length(s); i++) {
      c = substr(s, i, 1)
      if (c == "<") depth++
      else if (c == ">") depth--
      else if (c == "(" && depth == 0) {
        if (substr(s, i - 8, 8) == "operator" && substr(s, i, 2) == "()") { i++; continue }
        return substr(s, 1, i - 1)
      }
    }
    return s
  }
  {
    raw = $1; name = $2
    if (raw !~ /^_Z/) {
      if (raw in want) { seen[raw] = 1; next }
      if (raw in linkerMade) next
      unexpected[raw] = 1; next
    }
    # Type information and vtables may be listed by their full names.
    if (name in want) { seen[name] = 1; next }
    subject = name
    special = ""
    if (match(subject, /^(typeinfo name for|typeinfo for|vtable for|VTT for|construction vtable for|guard variable for|non-virtual thunk to|virtual thunk to|covariant return thunk to|TLS init function for|TLS wrapper function for) /)) {
      special = substr(subject, 1, RLENGTH - 1)
      subject = substr(subject, RLENGTH + 1)
    }
    subject = stripParams(subject)
    if (subject in want) { seen[subject] = 1; next }
    if (special ~ /^(typeinfo|vtable|VTT)/ && (subject in listedClass)) next
    unexpected[name] = 1
  }
  END {
    bad = 0
    for (n in unexpected) { print "exported but not listed: " n; bad = 1 }
    for (n in want) if (!(n in seen)) { print "listed but not exported: " n; bad = 1 }
    exit bad
  }
' "$work/symbols"
echo "exports match the lists"
