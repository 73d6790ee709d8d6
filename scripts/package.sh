#!/usr/bin/env bash
# Builds zmm and its icons in the release preset and the Debian package of what they install,
# zelmo-media-manager_<version>_<arch>.deb, into build/package/. Install it with
# `sudo apt-get install ./build/package/zelmo-media-manager_*.deb`, which brings the Qt and
# library packages that the program links. Arguments go to the build (e.g. -j4).
# Usage: scripts/package.sh [build arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
# Relative paths in the cache keys, so a clone in another folder reuses the cache.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
cmake --preset release >/dev/null
# Only what the package holds: the release build of the tests and benchmarks is not needed.
cmake --build --preset release --target zmm zt_desktop_icons "$@"
rm -rf build/package
cpack --config build/release/CPackConfig.cmake -B build/package
# CPack's own working folder; the package is what stays.
rm -rf build/package/_CPack_Packages
ls -l build/package/*.deb
