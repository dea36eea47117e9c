#!/usr/bin/env bash
# The main job: set up, build the library with the sample component and its
# host, then start the component from its archive and call its functions.
# The component cache lives under the build folder, so runs do not depend on
# (or leave anything in) the user's temporary folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target sample_host

host="$build/examples/sample_host"
archive="$build/examples/sample.pka"
export QOB_CACHE_ROOT="$root/$build/sample-cache"

run() {
  echo "\$ sample_host $*"
  "$host" "$@"
  echo
}

echo "== The sample component, packed into $archive"
echo "== Component cache under $QOB_CACHE_ROOT"
echo
run --outputs 2 "$archive" sumdiff 7 5
run --outputs 0 "$archive" greet World
echo "\$ sample_host --outputs 0 $archive fail 3    (an error raised by the component)"
status=0
"$host" --outputs 0 "$archive" fail 3 || status=$?
echo "exit status $status"
[ "$status" -eq 1 ]
