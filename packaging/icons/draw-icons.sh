#!/bin/sh
# Draws the suite's icons as SVG into OUTPUT-FOLDER: the composition program (two tilted photos
# and a heart, as its window icon), the frame program (the printer with a framed print) and
# the document type (a sheet with the photos). The build renders them at the hicolor sizes.
# Usage: draw-icons.sh OUTPUT-FOLDER APP-ID FRAME-APP-ID
set -eu
out=$1 app=$2 frame=$3
mkdir -p "$out"

# photo ID SKY-TOP: a 160 x 120 photo with its white border, sky, sun and hills, at the origin.
photo() {
  cat <<SVG
    <linearGradient id="sky-$1" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="$2"/><stop offset="1" stop-color="#c8e6ff"/>
    </linearGradient>
    <clipPath id="inside-$1"><rect x="9" y="9" width="142" height="102"/></clipPath>
    <g id="photo-$1">
      <rect x="3" y="6" width="160" height="120" rx="3" fill="#000" opacity="0.18"/>
      <rect x="0" y="0" width="160" height="120" rx="3" fill="#fff" stroke="#5a5a5a" stroke-width="3"/>
      <g clip-path="url(#inside-$1)">
        <rect x="9" y="9" width="142" height="102" fill="url(#sky-$1)"/>
        <circle cx="115" cy="40" r="17" fill="#ffd228"/>
        <path d="M9 111 V80 Q52 38 94 86 Q122 62 151 80 V111 Z" fill="#46a046"/>
        <path d="M60 111 Q100 78 151 98 V111 Z" fill="#2f8a3c"/>
      </g>
    </g>
SVG
}

heart() {  # heart CX CY SIZE
  awk -v x="$1" -v y="$2" -v s="$3" 'BEGIN {
    printf "<path d=\"M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z\" fill=\"#e63c5a\" stroke=\"#fff\" stroke-width=\"%g\"/>\n",
      x, y + s * 0.6, x - s, y, x - s * 0.5, y - s * 0.7, x, y - s * 0.25,
      x + s * 0.5, y - s * 0.7, x + s, y, x, y + s * 0.6, s * 0.08 }'
}

svg_start() {
  cat <<SVG
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="256" height="256" viewBox="0 0 256 256">
  <defs>
SVG
}

two_photos() { photo blue '#5aa0eb'; photo warm '#ffaa6e'; }

cat > "$out/$app.svg" <<SVG
$(svg_start)
$(two_photos)
  </defs>
  <use xlink:href="#photo-warm" transform="translate(14 60) rotate(-12) scale(1.05)"/>
  <use xlink:href="#photo-blue" transform="translate(66 86) rotate(8) scale(1.05)"/>
  $(heart 196 196 74)
</svg>
SVG

cat > "$out/$frame.svg" <<SVG
$(svg_start)
$(photo blue '#5aa0eb')
    <linearGradient id="body" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#eef0f4"/><stop offset="1" stop-color="#aab0bc"/>
    </linearGradient>
  </defs>
  <rect x="18" y="104" width="220" height="92" rx="14" fill="url(#body)" stroke="#3c3f48" stroke-width="5"/>
  <rect x="50" y="178" width="156" height="10" rx="4" fill="#3c3f48"/>
  <circle cx="206" cy="130" r="8" fill="#46c050"/>
  <g transform="translate(40 10)">
    <rect x="0" y="0" width="176" height="136" fill="#fff" stroke="#5a5a5a" stroke-width="3"/>
    <rect x="6" y="6" width="164" height="124" fill="none" stroke="#e63c5a" stroke-width="10" stroke-dasharray="14 8"/>
    <use xlink:href="#photo-blue" transform="translate(22 20) scale(0.825)"/>
  </g>
  <rect x="30" y="146" width="196" height="14" rx="4" fill="#3c3f48"/>
  $(heart 206 214 52)
</svg>
SVG

cat > "$out/application-x-kolaju.svg" <<SVG
$(svg_start)
$(two_photos)
  </defs>
  <path d="M40 8 H176 L224 56 V248 H40 Z" fill="#fff" stroke="#3c3c3c" stroke-width="6" stroke-linejoin="round"/>
  <path d="M176 8 V56 H224" fill="#e8e8e8" stroke="#3c3c3c" stroke-width="6" stroke-linejoin="round"/>
  <use xlink:href="#photo-warm" transform="translate(58 84) rotate(-10) scale(0.8)"/>
  <use xlink:href="#photo-blue" transform="translate(86 128) rotate(7) scale(0.8)"/>
  $(heart 178 206 50)
</svg>
SVG
