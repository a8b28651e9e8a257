#!/usr/bin/env bash
# Imaging benchmarks: our fitted JPEG loading beside vipsthumbnail and ImageMagick on the same
# generated 4000 x 3000 picture, the picture operations in nanoseconds per pixel beside one
# memcpy of the same picture, and the peak memory of fitted loads of a 12,000 x 12,000 JPEG
# (beyond the pixel limit: decoded at a reduced scale). Run by scripts/bench imaging.
set -euo pipefail
build=${KOLAJU_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build/default}
cmake --build "$build" --target bench_imaging >/dev/null
bench="$build/bin/bench_imaging"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jpeg="$work/photo-4000x3000.jpg"
"$bench" --make-jpeg="$jpeg"
runs=${RUNS:-10}

# Wall time of one run of a command, in milliseconds (best of $runs).
best_ms() {
  local best=""
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N); "$@" >/dev/null 2>&1; t1=$(date +%s%N)
    local ms=$(( (t1 - t0) / 1000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  awk -v us="$best" 'BEGIN { printf "%.1f", us / 1000 }'
}

convert_cmd=convert; command -v convert >/dev/null || convert_cmd="magick"
ours_proc=$(best_ms "$bench" --thumbnail="$jpeg")
vips=$(best_ms vipsthumbnail "$jpeg" -s 80x60 -o "$work/vips.jpg")
magick=$(best_ms $convert_cmd "$jpeg" -thumbnail 80x60 "$work/magick.jpg")

csv="$work/bench.csv"
KOLAJU_BENCH_JPEG="$jpeg" "$bench" --benchmark_format=csv --benchmark_min_time=1 2>/dev/null > "$csv"

echo "Fitted loading of a 4000 x 3000 JPEG into 80 x 60 (best of $runs runs, process start included):"
awk -v o="$ours_proc" -v v="$vips" -v m="$magick" 'BEGIN {
  printf "  kolaju LoadImageFitted  %8.1f ms\n", o
  printf "  vipsthumbnail           %8.1f ms   ratio %.2fx (target >= 1)\n", v, v / o
  printf "  convert -thumbnail      %8.1f ms   ratio %.2fx (target >= 3)\n", m, m / o }'
awk -F, '$1 ~ /BM_LoadImageFitted/ { printf "  in process: LoadImageFitted %.1f ms per picture\n", $3 }' "$csv"

echo "Picture operations on 4000 x 3000 (ns per pixel, and multiple of one memcpy):"
awk -F, '
  NR > 1 && $1 ~ /^"?BM_/ {
    name = $1; gsub(/"/, "", name); sub(/^BM_/, "", name)
    if ($7 == "" || name == "LoadImageFitted") next
    ns = 1e9 / $7
    if (name == "Memcpy") base = ns
    order[++n] = name; val[name] = ns
  }
  END {
    for (i = 1; i <= n; i++) printf "  %-16s %7.2f ns/px   %6.1fx memcpy\n", order[i], val[order[i]], val[order[i]] / base
  }' "$csv"

large="$work/large-12000x12000.jpg"
"$bench" --make-large-jpeg="$large"
echo "Peak memory of fitted loading of a 12,000 x 12,000 JPEG (whole process, target < 200 MB):"
for box in 80,60 1376,1024; do
  mb=$("$bench" --fitted-peak="$box,$large")
  printf "  into %-9s %5s MB\n" "${box/,/ x }" "$mb"
done
