#!/usr/bin/env bash
# Imaging benchmarks: our fitted JPEG loading beside vipsthumbnail and ImageMagick on the same
# generated 4000 x 3000 picture, the picture operations in nanoseconds per pixel beside one
# memcpy of the same picture (both into kept and into new buffers), and the peak memory of
# fitted loads of a 12,000 x 12,000 JPEG (beyond the pixel limit: decoded at a reduced scale).
# Figures are medians of $RUNS runs with min and max; ratios to a peer are taken per pair of
# runs made side by side. Run by scripts/bench imaging.
set -euo pipefail
source "$(dirname "$0")/common.bash"
build=${KOLAJU_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build/default}
cmake --build "$build" --target bench_imaging >/dev/null
bench="$build/bin/bench_imaging"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jpeg="$work/photo-4000x3000.jpg"
"$bench" --make-jpeg="$jpeg"
runs=${RUNS:-7}


convert_cmd=convert; command -v convert >/dev/null || convert_cmd="magick"
# Our fitted load and each peer in turns, so that each ratio compares runs made side by side.
: > "$work/ours"; : > "$work/vips"; : > "$work/magick"; : > "$work/rv"; : > "$work/rm"
for _ in $(seq "$runs"); do
  o=$(run_ms "$bench" --thumbnail="$jpeg:$work/ours.jpg")
  v=$(run_ms vipsthumbnail "$jpeg" -s 80x60 -o "$work/vips.jpg")
  m=$(run_ms $convert_cmd "$jpeg" -thumbnail 80x60 "$work/magick.jpg")
  echo "$o" >> "$work/ours"; echo "$v" >> "$work/vips"; echo "$m" >> "$work/magick"
  awk -v o="$o" -v p="$v" 'BEGIN { printf "%.3f\n", p / o }' >> "$work/rv"
  awk -v o="$o" -v p="$m" 'BEGIN { printf "%.3f\n", p / o }' >> "$work/rm"
done

echo "Fitted loading of a 4000 x 3000 JPEG into 80 x 60 (median of $runs runs [min..max], process start included;"
echo "each writes its thumbnail as a JPEG file):"
read -r om omin omax < <(stats < "$work/ours")
read -r vm vmin vmax < <(stats < "$work/vips")
read -r mm mmin mmax < <(stats < "$work/magick")
read -r rvm rvmin rvmax < <(stats < "$work/rv")
read -r rmm rmmin rmmax < <(stats < "$work/rm")
printf "  kolaju LoadImageFitted  %8.1f ms [%.1f..%.1f]\n" "$om" "$omin" "$omax"
printf "  vipsthumbnail           %8.1f ms [%.1f..%.1f]   ratio %.2fx [%.2f..%.2f] (target >= 1: %s)\n" "$vm" "$vmin" "$vmax" "$rvm" "$rvmin" "$rvmax" "$(awk -v r="$rvm" 'BEGIN { print (r >= 1 ? "met" : "not met") }')"
printf "  convert -thumbnail      %8.1f ms [%.1f..%.1f]   ratio %.2fx [%.2f..%.2f] (target >= 3: %s)\n" "$mm" "$mmin" "$mmax" "$rmm" "$rmmin" "$rmmax" "$(awk -v r="$rmm" 'BEGIN { print (r >= 3 ? "met" : "not met") }')"

csv="$work/bench.csv"
# The repetitions of all operations run interleaved in random order; each ratio to memcpy is
# taken between the i-th runs of the two, so that both saw the machine alike.
KOLAJU_BENCH_JPEG="$jpeg" "$bench" --benchmark_format=csv --benchmark_min_time=0.3 --benchmark_repetitions="$runs" \
  --benchmark_enable_random_interleaving=true 2>/dev/null > "$csv"

echo "Picture operations on 4000 x 3000 (ns per pixel, median of $runs repetitions [min..max], and multiple of one memcpy"
echo "measured the same way, taken per pair of runs: into a buffer kept from the last round, and into a new buffer):"
awk -F, -v pixels=12000000 '
  NR > 1 && $1 ~ /^"?BM_/ && $1 !~ /_(mean|median|stddev|cv)"?$/ {
    name = $1; gsub(/"/, "", name); sub(/^BM_/, "", name); sub(/\/.*$/, "", name)
    if (name == "LoadImageFitted") next
    ns = $3 * 1e6 / pixels
    if (!(name in n)) seen[++count] = name
    v[name, ++n[name]] = ns
  }
  # Median of a[1..k], its minimum and maximum in lo and hi.
  function median(a, k,   i, j, t) {
    for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    lo = a[1]; hi = a[k]
    return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
  }
  END {
    # In a fixed order (the runs came in random order).
    split("MemcpyTouched AutoFinePrintTouched ColorBalanceTouched SharpenTouched MemcpyFresh AutoFinePrintFresh " \
          "ColorBalanceFresh SharpenFresh", fixed, " ")
    shown = 0
    for (i = 1; i in fixed; i++) if (fixed[i] in n) { order[++shown] = fixed[i]; listed[fixed[i]] = 1 }
    for (i = 1; i <= count; i++) if (!(seen[i] in listed)) order[++shown] = seen[i]
    count = shown
    goal["AutoFinePrint"] = 4; goal["ColorBalance"] = 4; goal["Sharpen"] = 6
    for (i = 1; i <= count; i++) {
      name = order[i]; base = ""
      split("", a); for (j = 1; j <= n[name]; j++) a[j] = v[name, j]
      m = median(a, n[name])
      line = sprintf("  %-22s %6.2f ns/px [%.2f..%.2f]", name, m, lo, hi)
      if (name ~ /Touched$/) base = "MemcpyTouched"; else if (name ~ /Fresh$/) base = "MemcpyFresh"
      if (base != "" && name !~ /^Memcpy/) {
        op = name; sub(/(Touched|Fresh)$/, "", op)
        k = n[name] < n[base] ? n[name] : n[base]
        split("", a); for (j = 1; j <= k; j++) a[j] = v[name, j] / v[base, j]
        r = median(a, k)
        line = line sprintf("  %5.1fx memcpy [%.1f..%.1f]", r, lo, hi)
        if (op in goal) line = line sprintf("  goal <= %dx: ratio %.1f, %s", goal[op], r, r <= goal[op] ? "met" : "not met")
      }
      print line
    }
  }' "$csv"

large="$work/large-12000x12000.jpg"
"$bench" --make-large-jpeg="$large"
echo "Peak memory of fitted loading of a 12,000 x 12,000 JPEG (whole process, target < 200 MB):"
for box in 80,60 1376,1024; do
  mb=$("$bench" --fitted-peak="$box,$large")
  printf "  into %-9s %5s MB\n" "${box/,/ x }" "$mb"
done
