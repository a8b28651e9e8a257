#!/usr/bin/env bash
# Sheets with photos: `kolaju --export` of a 1376 x 1024 sheet showing 1, 4 and 16 different
# 4000 x 3000 JPEGs (written as a Windows bitmap) beside `djpeg -scale 1/4` decoding the same
# files into bitmaps, in turns within one run. Each figure is the median of $RUNS runs with
# min and max; the ratio is taken per pair of runs. Goal for 16 photos: within 2x of djpeg and
# below 150 MiB peak. The last sheets show the photos cut out (bench_sheet gives each an oval
# mask, as documents do not carry them). Run by scripts/bench sheet.
set -euo pipefail
source "$(dirname "$0")/common.bash"
build=${KOLAJU_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build/default}
cmake --build "$build" --target kolaju bench_imaging bench_sheet >/dev/null
kolaju="$build/bin/kolaju"
runs=${RUNS:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
       XDG_DATA_HOME="$work/home/.data" XDG_CACHE_HOME="$work/home/.cache" KOLAJU_MACHINE_REG="$work/machine.reg"
mkdir -p "$HOME" "$work/photos" "$work/djpeg"
command -v djpeg >/dev/null || { echo "djpeg is missing (libjpeg-turbo-progs)"; exit 2; }

"$build/bin/bench_imaging" --make-jpeg="$work/photos/p00.jpg"
for i in $(seq 1 15); do cp "$work/photos/p00.jpg" "$work/photos/p$(printf %02d "$i").jpg"; done

# A sheet of n x n places, each showing its own photo, with these settings (lines KEY=VALUE).
document() {  # DOC N [SETTINGS]
  local doc=$1 n=$2 settings=${3:-} places="" body="" k=0
  local w=$((1376 / n)) h=$((1024 / n))
  for row in $(seq 0 $((n - 1))); do
    for col in $(seq 0 $((n - 1))); do
      places+="${places:+,}P$k"
      body+=$(printf '[P%d]\nObject=O%d\nViewport=%d,%d,%d,%d\n\n[O%d]\nType=Image\nPath=%s\n%s\n' \
        "$k" "$k" $((col * w)) $((row * h)) $((col * w + w - 1)) $((row * h + h - 1)) "$k" "$work/photos/p$(printf %02d "$k").jpg" \
        "$settings")
      body+=$'\n\n'
      k=$((k + 1))
    done
  done
  printf '[Sheet]\nSheet=0,0,1375,1023\nPlace=%s\n\n%s' "$places" "$body" > "$doc"
}

ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) / 1e6 }'; }

# One row: the command (its export) and djpeg -scale 1/4 on the first COUNT photos, in turns.
measure() {  # LABEL COUNT GOALS COMMAND...
  local label=$1 count=$2 goals=$3
  shift 3
  files=("$work"/photos/p*.jpg); files=("${files[@]:0:$count}")
  : > "$work/ours"; : > "$work/peer"; : > "$work/ratio"; : > "$work/peak"
  for _ in $(seq "$runs"); do
    t0=$(date +%s%N)
    /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>"$work/err" || { echo "export failed:"; cat "$work/err"; exit 1; }
    t1=$(date +%s%N)
    for f in "${files[@]}"; do djpeg -scale 1/4 -bmp -outfile "$work/djpeg/$(basename "$f").bmp" "$f"; done
    t2=$(date +%s%N)
    ours=$(ms "$t0" "$t1"); peer=$(ms "$t1" "$t2")
    echo "$ours" >> "$work/ours"; echo "$peer" >> "$work/peer"
    awk -v o="$ours" -v p="$peer" 'BEGIN { printf "%.3f\n", o / p }' >> "$work/ratio"
    awk '{ printf "%.1f\n", $1 / 1024 }' "$work/rss" >> "$work/peak"
  done
  read -r om omin omax < <(stats < "$work/ours")
  read -r pm pmin pmax < <(stats < "$work/peer")
  read -r rm rmin rmax < <(stats < "$work/ratio")
  read -r km kmin kmax < <(stats < "$work/peak")
  printf "  %-17s kolaju %7.1f ms [%.1f..%.1f], peak %6.1f MiB [%.1f..%.1f]\n" "$label:" "$om" "$omin" "$omax" "$km" "$kmin" "$kmax"
  printf "                    djpeg -scale 1/4 %7.1f ms [%.1f..%.1f]; ratio %.2f [%.2f..%.2f]\n" "$pm" "$pmin" "$pmax" "$rm" "$rmin" "$rmax"
  if [ "$goals" = goals ]; then
    awk -v r="$rm" 'BEGIN { printf "  goal: 16 photos within 2x of djpeg -scale 1/4: ratio %.2f — %s\n", r, r <= 2 ? "met" : "not met" }'
    awk -v k="$km" 'BEGIN { printf "  goal: 16 photos below 150 MiB peak: %.1f MiB — %s\n", k, k < 150 ? "met" : "not met" }'
  fi
}

echo "Export of a 1376 x 1024 sheet with 4000 x 3000 JPEG photos (median of $runs runs, [min..max]):"
# The 4c sheet shows the 16 photos corrected (auto fine print, sharpness, colour balance):
# corrections are made at the size drawn, so it stays near the plain sheet.
for n in 1 2 4 4c; do
  corrected=""; [ "$n" = 4c ] && { n=4; corrected=$'AutoFinePrint=1\nSharepness=1\nCorrect_R=5\nBrightness=-2'; }
  count=$((n * n))
  document "$work/sheet$count.KJU" "$n" "$corrected"
  label="$count photos"; goals=goals
  [ -n "$corrected" ] && { label="$count corrected"; goals=""; }
  [ "$count" -eq 16 ] || goals=""
  measure "$label" "$count" "$goals" "$kolaju" --export "$work/sheet$count.KJU" "$work/out.bmp"
done
# Cut-out photos: drawn from the same reduced decodes; their edges come from the full-size masks.
for n in 1 4; do
  count=$((n * n))
  measure "$count cut out" "$count" "" "$build/bin/bench_sheet" --export-cutouts="$n" "$work/out.bmp" "$work"/photos/p*.jpg
done
