#!/usr/bin/env bash
# The printer suite: reading the memorised video frame through the driver module and the
# emulated printer (bytes per second, status reads per byte).
set -euo pipefail
bin="$KOLAJU_BUILD/bin/bench_printer"
[ -x "$bin" ] || { echo "bench_printer is not built" >&2; exit 1; }
exec "$bin" --benchmark_min_time=2 "$@"
