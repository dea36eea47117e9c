#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libboost-dev libboost-date-time-dev libboost-regex-dev
  libxerces-c-dev
  libarchive-dev libarchive-tools
  libgtest-dev libgmock-dev googletest
  libbenchmark-dev
  libsuitesparse-dev libeigen3-dev
  clang libclang-rt-dev
  openjdk-17-jdk-headless
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
