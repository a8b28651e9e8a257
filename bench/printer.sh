#!/usr/bin/env bash
# The printer suite: a whole capture of the memorised frame through the driver module and the
# emulated printer, and the frame transfer alone (median of RUNS runs, default 7). Run by
# scripts/bench printer.
set -euo pipefail
build=${KOLAJU_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build/default}
cmake --build "$build" --target bench_printer >/dev/null
exec "$build/bin/bench_printer" "$@"
