#!/usr/bin/env bash
# Installs the Debian packages the build needs, when missing.
#   deps.sh play [EXTRA...]   the game and its desktop program
#   deps.sh test [EXTRA...]   also the test suite, benchmarks and sanitizer build
set -euo pipefail
mode=${1:-test}
shift || true
pkgs=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsndfile1-dev libfontconfig1-dev fonts-dejavu-core
      libpugixml-dev nlohmann-json3-dev libpng-dev zlib1g-dev python3)
if [ "$mode" = test ]; then
  # The JDK builds the native library the Java side loads and runs the JVM tests.
  pkgs+=(openjdk-17-jdk-headless clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev)
fi
pkgs+=("$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
