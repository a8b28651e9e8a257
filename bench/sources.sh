#!/usr/bin/env bash
# Thumbnails of a folder of 100 generated 4000 x 3000 JPEGs: our first visit (decoding every
# photo and writing the cache) beside vipsthumbnail over the same files (writing its thumbnail
# files), in turns, each as a process of its own; then our second visit (all from the cache).
# Medians of $RUNS runs with min and max; the ratio is taken per pair of runs. Run by
# scripts/bench sources.
set -euo pipefail
build=${KOLAJU_BUILD:?}
cmake --build "$build" --target bench_sources >/dev/null
bench=$build/bin/bench_sources
photos=$build/bench-data/sources-photos
count=100
runs=${RUNS:-5}

if [ ! -f "$photos/p$(printf %03d $((count - 1))).jpg" ]; then
  echo "generating $count photos of 4000 x 3000 in $photos"
  "$bench" --make-photos "$photos" "$count"
fi

# Our cache and settings stay out of the user's own.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CACHE_HOME=$scratch/cache XDG_CONFIG_HOME=$scratch/config KOLAJU_MACHINE_REG=$scratch/machine.reg
export KOLAJU_BENCH_PHOTOS=$photos
mkdir -p "$scratch/vips"

source "$(dirname "$0")/common.bash"

: > "$scratch/ours"; : > "$scratch/vips.t"; : > "$scratch/ratio"; : > "$scratch/second"
for _ in $(seq "$runs"); do
  o=$(run_ms "$bench" --first-visit)
  v=$(run_ms vipsthumbnail --size 80x60 -o "$scratch/vips/%s.jpg" "$photos"/*.jpg)
  echo "$o" >> "$scratch/ours"; echo "$v" >> "$scratch/vips.t"
  awk -v o="$o" -v v="$v" 'BEGIN { printf "%.3f\n", v / o }' >> "$scratch/ratio"
done
for _ in $(seq "$runs"); do run_ms "$bench" --second-visit >> "$scratch/second"; echo >> "$scratch/second"; done

read -r om omin omax < <(stats < "$scratch/ours")
read -r vm vmin vmax < <(stats < "$scratch/vips.t")
read -r rm rmin rmax < <(stats < "$scratch/ratio")
read -r sm smin smax < <(grep . "$scratch/second" | stats)
echo "First visit of $count photos of 4000 x 3000 (median of $runs runs [min..max], process start included):"
printf "  kolaju         %8.0f ms [%.0f..%.0f] = %.1f thumbnails/s\n" "$om" "$omin" "$omax" "$(awk -v m="$om" -v n="$count" 'BEGIN { print n / (m / 1000) }')"
printf "  vipsthumbnail  %8.0f ms [%.0f..%.0f]\n" "$vm" "$vmin" "$vmax"
printf "  ratio vipsthumbnail / kolaju %.2f [%.2f..%.2f] (target >= 1: %s)\n" "$rm" "$rmin" "$rmax" "$(awk -v r="$rm" 'BEGIN { print r >= 1 ? "met" : "not met" }')"
printf "Second visit (every thumbnail from the cache): %.0f ms [%.0f..%.0f]\n" "$sm" "$smin" "$smax"
