#!/usr/bin/env bash
# Builds the fuzz harnesses with clang and libFuzzer and fuzzes each for N seconds (default 10).
# usage: tests/fuzz/run.sh [SECONDS] [HARNESS...]     (harnesses: zip bmp description dates language cursor
#        query settings aphorisms pane writeback donemarks ini vcard icalendar notice)
# New inputs go to build/fuzz/corpus/<name>/ (the seeds, as the build assembles them in
# build/fuzz/tests/fuzz/corpus/<name>/, are read, never written); a crash leaves its input in
# build/fuzz/ as <name>-crash-*. QV_FUZZ_BUILD names another build folder (a long run beside the
# short one of the test suite). The seed is fixed (QV_FUZZ_SEED, default 1)
# so that a test run follows the same mutations every time; give another seed to explore.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-10}"
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(zip bmp description dates language cursor query settings aphorisms pane writeback donemarks ini vcard icalendar notice)
build="${QV_FUZZ_BUILD:-$root/build/fuzz}"

cmake -S "$root" -B "$build" -G Ninja -DQV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
targets=()
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
ninja -C "$build" "${targets[@]}"

# One fuzzing process per harness: with QV_FUZZ_CONCURRENT=1 all of them at once (each one
# worker, its output in build/fuzz/<name>.log), otherwise one after the other.
fuzz_one() {
  local h="$1"
  mkdir -p "$build/corpus/$h"
  (cd "$build" && "./tests/fuzz/fuzz_$h" -max_total_time="$seconds" -seed="${QV_FUZZ_SEED:-1}" -max_len=65536 -rss_limit_mb=2048 \
     -timeout=20 -artifact_prefix="$build/$h-" -print_final_stats=1 "$build/corpus/$h" "$build/tests/fuzz/corpus/$h" 2>&1)
}
if [ "${QV_FUZZ_CONCURRENT:-0}" = 1 ]; then
  pids=()
  for h in "${harnesses[@]}"; do
    echo "fuzzing $h for ${seconds}s (log: $build/$h.log)"
    fuzz_one "$h" >"$build/$h.log" 2>&1 &
    pids+=($!)
  done
  status=0
  for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || status=1
    echo "== ${harnesses[$i]}"
    tail -n 12 "$build/${harnesses[$i]}.log"
  done
  exit $status
fi
for h in "${harnesses[@]}"; do
  echo "fuzzing $h for ${seconds}s"
  fuzz_one "$h" | tail -n 12
done
