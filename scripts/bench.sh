#!/usr/bin/env bash
# Builds the benchmark programs of the release preset and runs every one under bench/; each
# prints its own figures. Arguments go to every program (e.g. --benchmark_filter=Decode).
# Usage: scripts/bench.sh [--build-only] [benchmark arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
if [ "${1:-}" = "--build-only" ]; then
  build_only=1
  shift
fi
scripts/install-deps.sh
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
# Relative paths in the cache keys, so a clone in another folder reuses the cache.
export CCACHE_BASEDIR="$PWD"
cmake --preset release >/dev/null
# Only the programs and what they link: the release build of the tests is not needed here.
cmake --build --preset release --target zt_benchmarks
[ "$build_only" -eq 1 ] && exit 0
# Every program's figures again at the end, so that one run gives them all in one place.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for b in build/release/bench/zt_bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")" | tee -a "$log"
  "$b" "$@" | tee -a "$log"
done
echo
echo "== figures of this run"
grep -E '^(== |figure: )' "$log"
