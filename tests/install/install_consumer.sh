#!/usr/bin/env bash
# Installs the built library into a scratch prefix, then builds the consumer
# host against it twice, through the CMake package and through pkg-config,
# and runs each on the sample component.
#
#   install_consumer.sh BUILD_DIR CONSUMER_DIR ARCHIVE C_COMPILER [C_FLAGS [LINK_FLAGS]]
set -euo pipefail

build=$1
consumer=$2
archive=$3
cc=$4
cflags=${5:-}
ldflags=${6:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
# The component cache of the runs stays in the scratch folder.
export QOB_CACHE_ROOT=$work/cache
mkdir -p "$QOB_CACHE_ROOT"

cmake --install "$build" --prefix "$prefix" >"$work/install.log"

run() {
  local program=$1
  local out
  out=$("$program" "$archive")
  if [ "$out" != "8 2" ]; then
    echo "$program printed '$out', not '8 2'"
    exit 1
  fi
}

cmake -S "$consumer" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >"$work/configure.log"
cmake --build "$work/cmake" >"$work/build.log"
run "$work/cmake/consumer"

pc_dir=$(dirname "$(find "$prefix" -name zanqob.pc)")
flags=$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs zanqob)
libdir=$(PKG_CONFIG_PATH=$pc_dir pkg-config --variable=libdir zanqob)
# shellcheck disable=SC2086
"$cc" $cflags -o "$work/consumer_pc" "$consumer/consumer.c" $flags -Wl,-rpath,"$libdir" $ldflags
run "$work/consumer_pc"
echo "the installed library serves a host through find_package and pkg-config"
