#!/usr/bin/env bash
# Renders the program icon's PNG sizes from its SVG (run after editing the SVG; the PNGs
# are committed). Needs rsvg-convert (Debian librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../app/resources"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" sk42conv.svg -o "sk42conv-$size.png"
done
