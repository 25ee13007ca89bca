#!/usr/bin/env bash
# Checks that every C++ source of the repository is formatted as .clang-format says; names the
# files that are not and exits 1. With --fix it formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/../.."
fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; fi
command -v clang-format >/dev/null || { echo "check_format: clang-format is not installed" >&2; exit 2; }

unformatted=()
while IFS= read -r -d '' file; do
  if [ "$fix" = 1 ]; then
    clang-format -i "$file"
  elif ! clang-format "$file" | cmp -s - "$file"; then
    unformatted+=("$file")
  fi
done < <(git ls-files -z '*.cpp' '*.h')

if [ "${#unformatted[@]}" -gt 0 ]; then
  printf '%s\n' "${unformatted[@]}"
  echo "check_format: ${#unformatted[@]} file(s) differ from .clang-format (tools/scripts/check_format.sh --fix)" >&2
  exit 1
fi
