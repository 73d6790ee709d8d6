#!/usr/bin/env bash
# Runs the client against the loopback test server with the demo tenant: installs what is
# missing, builds zmm and zt-test-server (debug preset), starts the server on a free port,
# prints the demo accounts and runs zmm on it. The server stops when zmm ends. It pushes its
# clock and its machine and queue metrics every second, so the footer's time and the metrics
# cards move. The codes that the server would mail (new accounts, password resets) show on this console.
# With --empty the server starts without customers or accounts: ask for an account in the
# sign-in dialog, confirm it with the code shown here, and its first sign-in creates the
# default customer.
# With --large-folder the demo tenant also has "Groot archief", a folder of 100,000 files.
# Usage: scripts/run.sh [--empty] [--large-folder] [zmm options, e.g. -c Porvelt]
set -euo pipefail
cd "$(dirname "$0")/.."

empty=no
large=no
zmm_args=()
for arg in "$@"; do
  case "$arg" in
    --empty) empty=yes ;;
    --large-folder) large=yes ;;
    *) zmm_args+=("$arg") ;;
  esac
done

scripts/install-deps.sh
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
# Relative paths in the cache keys, so a clone in another folder reuses the cache.
export CCACHE_BASEDIR="$PWD"
cmake --preset debug >/dev/null
cmake --build --preset debug --target zmm zt-test-server

fixtures=tests/server/fixtures/demo
server_args=(--port 0 --metrics-every 1000)
[ "$empty" = yes ] || server_args+=(--fixtures "$fixtures")
if [ "$large" = yes ]; then server_args+=(--large-folder 100000); fi
server_out=$(mktemp)
server_pid=""
follow_pid=""
stop_server() {
  for pid in "$follow_pid" "$server_pid"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -f "$server_out"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

# Port 0: the server takes a free port and prints its address on its first line.
build/debug/tests/server/zt-test-server "${server_args[@]}" >"$server_out" &
server_pid=$!
# As long as it lives: the large folder takes a while to make in the debug build.
address=""
until [ "$(wc -l <"$server_out")" -ge 1 ]; do
  kill -0 "$server_pid" 2>/dev/null || { echo "zt-test-server did not start" >&2; exit 1; }
  sleep 0.1
done
address=$(head -n 1 "$server_out")
case "$address" in */) ;; *) address="$address/" ;; esac

echo "Loopback test server: $address"
if [ "$empty" = yes ]; then
  echo "No customers and no accounts: create an account in the sign-in dialog."
elif [ -f "$fixtures/ACCOUNTS.txt" ]; then
  cat "$fixtures/ACCOUNTS.txt"
fi
echo
# What the server prints after its address (the mailed codes) follows on this console.
tail -n +2 -f "$server_out" &
follow_pid=$!

build/debug/src/application/zmm --host "$address" ${zmm_args[@]+"${zmm_args[@]}"}
