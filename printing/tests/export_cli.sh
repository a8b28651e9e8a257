#!/usr/bin/env bash
# kolaju --export from the command line: PNG at the sheet's size and at a chosen resolution,
# and a PDF at 300 dpi whose page is the sheet's printed size, checked with poppler.
#   export_cli.sh KOLAJU
set -euo pipefail
kolaju=$1
for tool in pdfimages pdfinfo pdftoppm convert identify; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool missing"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
fail() { echo "FAIL: $*"; exit 1; }

# A blue picture exactly the size of its place: the place's position shows in every output.
convert -size 688x512 xc:'#0000ff' "BMP3:$work/blue.bmp"
printf '[Sheet]\r\nSheet=0,0,1375,1023\r\nPlace=P1\r\n\r\n[P1]\r\nObject=Photo\r\nViewport=344,256,1031,767\r\n\r\n[Photo]\r\nType=Image\r\nPath=%s\r\n' \
  "$work/blue.bmp" > "$work/card.KJU"

size() { identify -format '%wx%h' "$1"; }
"$kolaju" --export "$work/card.KJU" "$work/sheet.png" || fail "export at the sheet's size"
[ "$(size "$work/sheet.png")" = 1376x1024 ] || fail "sheet size: $(size "$work/sheet.png")"
"$kolaju" --export "$work/card.KJU" "$work/fine.png" --dpi 600 || fail "export at 600 dpi"
[ "$(size "$work/fine.png")" = 2698x2008 ] || fail "600 dpi: $(size "$work/fine.png")"
"$kolaju" --export "$work/card.KJU" "$work/screen.png" --dpi screen || fail "export at screen resolution"
[ "$(size "$work/screen.png")" = 432x321 ] || fail "screen: $(size "$work/screen.png")"
rc=0; "$kolaju" --export "$work/card.KJU" "$work/bad.png" --dpi 0 2> "$work/err" || rc=$?
[ "$rc" = 2 ] && grep -q '"0"' "$work/err" && [ ! -e "$work/bad.png" ] || fail "a bad resolution is refused ($rc)"

"$kolaju" --export "$work/card.KJU" "$work/card.pdf" --dpi 300 || fail "PDF export"
# One picture of 1349 x 1004 pixels at 300 ppi on a page of 1376 / 306 by 1024 / 306 inches.
read -r width height xppi yppi < <(pdfimages -list "$work/card.pdf" | awk 'NR == 3 { print $4, $5, $13, $14 }')
[ "$width x $height" = "1349 x 1004" ] || fail "PDF picture $width x $height"
[ "$xppi" = 300 ] && [ "$yppi" = 300 ] || fail "PDF picture at $xppi x $yppi ppi"
pdfinfo "$work/card.pdf" | awk '/^Page size:/ { w = $3; h = $5 } END {
  if (w < 323.76 - 2.8 || w > 323.76 + 2.8 || h < 240.94 - 2.8 || h > 240.94 + 2.8) exit 1 }' \
  || fail "PDF page: $(pdfinfo "$work/card.pdf" | grep 'Page size')"
# The blue place lies where the sheet has it, within 1 mm (11.8 pixels at 300 dpi).
pdftoppm -r 300 -singlefile -png "$work/card.pdf" "$work/page"
box=$(convert "$work/page.png" -fuzz 30% -fill white +opaque blue -format '%@' info:)
echo "$box" | awk -F'[x+]' '{
  d = 0; split("674.5 502.0 337.3 251.0", want, " ")
  for (i = 1; i <= 4; i++) { e = $i - want[i]; if (e < 0) e = -e; if (e > 11.8) d = 1 }
  exit d }' || fail "blue place at $box, not 675x502+337+251"
echo "ok"
