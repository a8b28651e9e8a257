#!/usr/bin/env bash
# Thumbnails of a folder of 100 generated 4000 x 3000 JPEGs: our first visit (decoding every
# photo and writing the cache) beside vipsthumbnail over the same files, then our second visit
# (all from the cache). Run by scripts/bench sources.
set -euo pipefail
build=${KOLAJU_BUILD:?}
bench=$build/bin/bench_sources
photos=$build/bench-data/sources-photos
count=100

if [ ! -f "$photos/p$(printf %03d $((count - 1))).jpg" ]; then
  echo "generating $count photos of 4000 x 3000 in $photos"
  "$bench" --make-photos "$photos" "$count"
fi

# Our cache and settings stay out of the user's own.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CACHE_HOME=$scratch/cache XDG_CONFIG_HOME=$scratch/config KOLAJU_MACHINE_REG=$scratch/machine.reg
mkdir -p "$scratch/vips"

echo "== vipsthumbnail $(vipsthumbnail --vips-version 2>/dev/null | head -1)"
start=$(date +%s.%N)
vipsthumbnail --size 80x60 -o "$scratch/vips/%s.jpg" "$photos"/*.jpg
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" -v n="$count" \
  'BEGIN { printf "vipsthumbnail: %d thumbnails in %.0f ms = %.1f thumbnails/s\n", n, (e - s) * 1000, n / (e - s) }'

echo "== kolaju"
KOLAJU_BENCH_PHOTOS=$photos "$bench" --benchmark_counters_tabular=true
