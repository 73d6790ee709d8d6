#!/usr/bin/env bash
# Installs every Debian package that the build, the tests, the benchmarks and the package need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  cmake ninja-build ccache clang-19 libclang-rt-19-dev libstdc++-12-dev lld-19 clang-format lld
  qt6-base-dev qt6-websockets-dev qt6-httpserver-dev libqt6sql6-sqlite
  qcoro-qt6-dev qtkeychain-qt6-dev
  libsimdjson-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  x11-common qt6-svg-dev qt6-charts-dev libqt6opengl6-dev fonts-material-design-icons-iconfont
  fonts-roboto-unhinted fonts-dejavu-core
  poppler-utils # pdftoppm: the render comparison rasterises the test server's PDFs
  python3 # scripts/build-report.sh
  librsvg2-bin desktop-file-utils appstream # the icon's sizes; the install check's validators
  dpkg-dev file # scripts/package.sh: the package's dependencies (CPack's dpkg-shlibdeps)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
