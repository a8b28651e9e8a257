#!/usr/bin/env bash
# Settings store benchmarks: loading, searching and writing a user hive of 400,000 values
# (about 49 MB). Run by scripts/bench settings.
set -euo pipefail
build=${KOLAJU_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build/default}
cmake --build "$build" --target bench_settings >/dev/null
"$build/bin/bench_settings" --benchmark_counters_tabular=true "$@"
