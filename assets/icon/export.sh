#!/usr/bin/env bash
# Renders velorin.mvg into the committed icon files: the 256-colour 32 x 32 PNG and ICO the
# programs use, and the larger PNGs of the hicolor theme. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"

# The drawing goes in as an argument: ImageMagick's default policy refuses to read @files.
drawing=$(grep -v -e '^#' -e '^viewbox' velorin.mvg)
render() {  # size output
  local scale
  scale=$(awk -v size="$1" 'BEGIN { printf "%.6f", size / 32 }')
  convert -size "$1x$1" xc:none -draw "affine $scale,0,0,$scale,0,0 $drawing" -define png:exclude-chunks=date,time "PNG32:$2"
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
render 32 "$tmp/32.png"
# 256 colours with one fully transparent palette entry: what both the PNG and the ICO hold.
convert "$tmp/32.png" -dither None -colors 255 -define png:exclude-chunks=date,time PNG8:velorin-32.png
convert velorin-32.png -type Palette ICO:velorin.ico
for size in 48 64 128 256; do
  render "$size" "$tmp/$size.png"
  convert "$tmp/$size.png" -define png:exclude-chunks=date,time "PNG32:velorin-$size.png"
done
