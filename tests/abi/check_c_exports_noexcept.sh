#!/usr/bin/env bash
# Every function an exported header declares with ZANQOB_C_API is declared
# ZANQOB_NOEXCEPT too, so C++ callers and the definitions agree that no
# exception leaves it.
#
#   check_c_exports_noexcept.sh INCLUDE_DIR
set -euo pipefail

status=0
for header in "$1"/zanqob/*.h; do
  # Whole declarations, from the marker to their semicolon, comments aside.
  perl -0777 -ne '
    s{/\*.*?\*/}{}gs; s{//[^\n]*}{}g;
    while (/^\s*ZANQOB_C_API\b([^;]*\))\s*;/mg) {
      my $d = $1; $d =~ s/\s+/ /g;
      print "$ARGV: declared without ZANQOB_NOEXCEPT:$d\n";
    }' "$header" | grep . && status=1
done
[ "$status" -eq 0 ] && echo "every C export is declared ZANQOB_NOEXCEPT"
exit "$status"
