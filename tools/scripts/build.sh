#!/usr/bin/env bash
# Builds both targets: build/native (tests, benchmarks, qvtool) and build/win32 (quilvesp.exe,
# qvtool.exe, the release files), and build/win32-counted, the Windows build that counts its GDI
# and USER objects for the soak test. Usage: build.sh [--asan]   (--asan adds build/asan, the
# sanitizer build)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)

cmake -S . -B build/win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build/win32
# The release files (portable zip and installer) in build/win32/release, for the e2e cases.
if command -v makensis >/dev/null; then
  ninja -C build/win32 package
else
  echo "build.sh: makensis missing (Debian package nsis): no release files made" >&2
fi

cmake -S . -B build/win32-counted -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release \
  -DQV_COUNT_OBJECTS=ON >/dev/null
ninja -C build/win32-counted

cmake -S . -B build/native -G Ninja -DQV_WIN32_BUILD_DIR="$root/build/win32" \
  -DQV_WIN32_COUNTED_DIR="$root/build/win32-counted" >/dev/null
ninja -C build/native

if [ "${1:-}" = "--asan" ]; then
  cmake -S . -B build/asan -G Ninja -DQV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
  ninja -C build/asan
fi
