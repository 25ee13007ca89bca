#!/usr/bin/env bash
# Makes the screenshots of the README and the help page anew: the end-to-end case that takes
# them from the demo profile writes them into docs/screenshots/. Commit the result.
set -euo pipefail
cd "$(dirname "$0")/../.."

bash tools/scripts/install-deps.sh
cmake -S . -B build/win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build/win32 quilvesp qvtool qv_sample_skins >/dev/null
mkdir -p build/native
QV_REFRESH_SCREENSHOTS=1 python3 tests/e2e/run.py build/win32 -k test_main_window_with_each_skin \
  --artifacts build/native/e2e-artifacts
ninja -C build/win32 qv_help >/dev/null  # the help page embeds them
git status --short docs/screenshots
