#!/usr/bin/env bash
# Sets up a fresh machine (packages, configure, build) and runs every test.
# Usage: scripts/test.sh [preset]   (debug by default; asan runs every test under the sanitizers)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"

scripts/install-deps.sh
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
# Relative paths in the cache keys and no working folder in them, so a clone in another folder
# reuses the cache (an object from the cache names the build folder of the run that made it).
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
