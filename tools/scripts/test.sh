#!/usr/bin/env bash
# The test command: installs what the project needs, builds both targets, and runs every test:
# native unit tests (also under AddressSanitizer and UndefinedBehaviorSanitizer), the fuzz
# corpora, and the end-to-end suite of quilvesp.exe under Xvfb and Wine.
# test.sh --quick: the native build and its unit tests only, for the edit-and-test loop (CI runs
# the whole command).
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ "${1:-}" = "--quick" ]; then
  cmake -S . -B build/native -G Ninja >/dev/null
  ninja -C build/native
  ctest --test-dir build/native -L unit --output-on-failure -j "$(nproc)"
  exit 0
fi

bash tools/scripts/install-deps.sh

echo "== format of the C++ sources"
bash tools/scripts/check_format.sh
bash tools/scripts/build.sh --asan

jobs=$(nproc)
echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build/asan -L unit --output-on-failure -j "$jobs"

if [ -x tests/fuzz/run.sh ] && command -v clang++ >/dev/null; then
  echo "== short fuzz runs"
  bash tests/fuzz/run.sh "${QV_FUZZ_SECONDS:-10}"
fi

echo "== unit and end-to-end tests"
ctest --test-dir build/native --output-on-failure -j "$jobs"
