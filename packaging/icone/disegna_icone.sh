#!/usr/bin/env bash
# Renders the suite's icon, drawn by hand in it.quarzana.quarzana.svg, as the PNGs of the hicolor
# theme's usual sizes (rsvg-convert, Debian librsvg2-bin). Run by hand after a change of the
# drawing; the PNGs are kept in the repository beside it.
set -euo pipefail
cd "$(dirname "$0")"
for s in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$s" -h "$s" it.quarzana.quarzana.svg -o "it.quarzana.quarzana-$s.png"
done
