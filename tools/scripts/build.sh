#!/usr/bin/env bash
# Builds both targets: build/native (tests, benchmarks, qvtool) and build/win32 (quilvesp.exe,
# qvtool.exe). Usage: build.sh [--asan]   (--asan adds build/asan, the sanitizer build)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)

cmake -S . -B build/win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build/win32

cmake -S . -B build/native -G Ninja -DQV_WIN32_BUILD_DIR="$root/build/win32" >/dev/null
ninja -C build/native

if [ "${1:-}" = "--asan" ]; then
  cmake -S . -B build/asan -G Ninja -DQV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
  ninja -C build/asan
fi
