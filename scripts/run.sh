#!/usr/bin/env bash
# Runs the client against the loopback test server with the demo tenant: installs what is
# missing, builds zmm and zt-test-server (debug preset), starts the server on a free port,
# prints the demo accounts and runs zmm on it. The server stops when zmm ends.
# Usage: scripts/run.sh [zmm options, e.g. -c Porvelt]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
# Relative paths in the cache keys, so a clone in another folder reuses the cache.
export CCACHE_BASEDIR="$PWD"
cmake --preset debug >/dev/null
cmake --build --preset debug --target zmm zt-test-server

fixtures=tests/server/fixtures/demo
server_out=$(mktemp)
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -f "$server_out"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

# Port 0: the server takes a free port and prints its address on its first line.
build/debug/tests/server/zt-test-server --port 0 --fixtures "$fixtures" >"$server_out" &
server_pid=$!
address=""
for _ in $(seq 1 100); do
  address=$(head -n 1 "$server_out")
  [ -n "$address" ] && break
  kill -0 "$server_pid" 2>/dev/null || { echo "zt-test-server did not start" >&2; exit 1; }
  sleep 0.1
done
[ -n "$address" ] || { echo "zt-test-server printed no address" >&2; exit 1; }
case "$address" in */) ;; *) address="$address/" ;; esac

echo "Loopback test server: $address"
[ -f "$fixtures/ACCOUNTS.txt" ] && cat "$fixtures/ACCOUNTS.txt"
echo

build/debug/src/application/zmm --host "$address" "$@"
