#!/usr/bin/env bash
# Exports through `kolaju --export` (offscreen): the peak memory of every export whose picture
# is missing or refused by the limits (target: below 100 MB, a message and a non-zero exit),
# and the time of a document of 10,000 picture objects showing one photo (each object decoded
# it once before pictures were shared: 24 s), the median of $RUNS runs with min and max. Run by
# scripts/bench export.
set -euo pipefail
source "$(dirname "$0")/common.bash"
build=${KOLAJU_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build/default}
cmake --build "$build" --target kolaju >/dev/null
kolaju="$build/bin/kolaju"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
       XDG_DATA_HOME="$work/home/.data" XDG_CACHE_HOME="$work/home/.cache" KOLAJU_MACHINE_REG="$work/machine.reg"
mkdir -p "$HOME"
convert_cmd=convert; command -v convert >/dev/null || convert_cmd="magick"

# Little-endian bytes of a number, as printf escapes.
le() { local v=$1 n=$2 out=""; for _ in $(seq "$n"); do out+=$(printf '\\x%02x' $((v & 255))); v=$((v >> 8)); done; printf '%s' "$out"; }
# Windows bitmap headers stating WIDTH HEIGHT BITS COMPRESSION IMAGESIZE, followed by DATA bytes.
bmp() {
  local file=$1 w=$2 h=$3 bits=$4 comp=$5 size=$6 data=$7
  printf "BM$(le $((54 + data)) 4)$(le 0 4)$(le 54 4)$(le 40 4)$(le "$w" 4)$(le "$h" 4)$(le 1 2)$(le "$bits" 2)$(le "$comp" 4)$(le "$size" 4)$(le 0 16)" > "$file"
  head -c "$data" /dev/zero | tr '\0' '\377' >> "$file"
}

pics="$work/pictures"; mkdir -p "$pics"
bmp "$pics/bomb.bmp" 16384 16383 32 0 0 4                # 58 bytes stating 1 GB
bmp "$pics/former-timeout.bmp" 13 16777223 32 0 369 369  # 423 bytes
bmp "$pics/rle.bmp" 30000 4000 8 1 0 4096                # run-length data far too short
bmp "$pics/pixels.bmp" 20000 20000 1 0 0 0               # beyond the pixel limit, data present
truncate -s $((54 + 2500 * 20000)) "$pics/pixels.bmp"
{ printf "GIF89a$(le 1 2)$(le 1 2)\\x80\\x00\\x00\\x00\\x00\\x00\\xff\\xff\\xff,$(le 0 4)$(le 10000 2)$(le 10000 2)\\x00\\x02"
  for _ in $(seq 8); do printf '\xff'; head -c 255 /dev/zero; done; printf '\x00;'; } > "$pics/big.gif"
$convert_cmd -size 33x17 xc:white "$pics/small.jpg"
cp "$pics/small.jpg" "$pics/big.jpg"
sof=$(LC_ALL=C grep -obUaP '\xff\xc0' "$pics/big.jpg" | head -1 | cut -d: -f1)
printf "\\x2e\\xe0\\x2a\\xf8" | dd of="$pics/big.jpg" bs=1 seek=$((sof + 5)) conv=notrunc status=none  # 11000 x 12000
for ext in bmp gif jpg; do truncate -s 1G "$pics/sparse.$ext"; done

document() {  # DOC PICTURE
  printf '[Sheet]\nSheet=0,0,1375,1023\nPlace=P1\n\n[P1]\nObject=Photo\nViewport=0,0,1375,1023\n\n[Photo]\nType=Image\nPath=%s\n' "$2" > "$1"
}

echo "Exports of documents whose picture is missing or refused (peak memory, target < 100 MB):"
worst=0
for pic in small.jpg bomb.bmp former-timeout.bmp rle.bmp pixels.bmp big.gif big.jpg sparse.bmp sparse.gif sparse.jpg missing.bmp; do
  document "$work/doc.KJU" "$pics/$pic"
  rc=0
  /usr/bin/time -v "$kolaju" --export "$work/doc.KJU" "$work/out.png" > /dev/null 2> "$work/err" || rc=$?
  kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/err")
  said=$(grep -m1 '^kolaju:' "$work/err" | cut -c1-60 || true)
  printf "  %-20s exit %d  %6.1f MB  %s\n" "$pic" "$rc" "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')" "$said"
  if [ "$pic" != small.jpg ]; then
    [ "$rc" -ne 0 ] || echo "    ^ exported without a message"
    [ "$kb" -le "$worst" ] || worst=$kb
  fi
done
awk -v k="$worst" 'BEGIN { printf "  largest peak of a refused picture: %.1f MB (%s)\n", k / 1024, k < 100 * 1024 ? "within 100 MB" : "OVER 100 MB" }'

echo "10,000 picture objects showing one 640 x 480 photo:"
$convert_cmd -size 640x480 gradient:red-blue "$pics/photo.jpg"
{ printf '[Sheet]\nSheet=0,0,1375,1023\nPlace=P1\n\n[P1]\nObject=O0\nViewport=0,0,1375,1023\n\n'
  for i in $(seq 0 9999); do printf '[O%d]\nType=Image\nPath=%s\nLink=O%d\n\n' "$i" "$pics/photo.jpg" $((i + 1)); done
} > "$work/many.KJU"
runs=${RUNS:-5}
: > "$work/times"; : > "$work/peaks"
for _ in $(seq "$runs"); do
  t0=$(date +%s%N)
  /usr/bin/time -v "$kolaju" --export "$work/many.KJU" "$work/many.png" > /dev/null 2> "$work/err"
  t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000000 )) >> "$work/times"
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/err" >> "$work/peaks"
done
read -r tm tmin tmax < <(stats < "$work/times")
read -r km kmin kmax < <(stats < "$work/peaks")
awk -v m="$tm" -v a="$tmin" -v b="$tmax" -v k="$km" -v r="$runs" 'BEGIN {
  printf "  %.2f s [%.2f..%.2f] (median of %d runs), peak %.1f MB (was 24 s)\n", m / 1000, a / 1000, b / 1000, r, k / 1024 }'
