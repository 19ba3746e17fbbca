#!/bin/sh
# Renders moravel.svg into the PNG sizes the desktop entry and the window
# use.  Needs ImageMagick's convert able to read SVG (on Debian:
# imagemagick plus librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for size in 16 24 32 48 256; do
  convert -background none moravel.svg -filter Lanczos -resize "${size}x${size}" \
    -strip "PNG32:moravel-$size.png"
done
