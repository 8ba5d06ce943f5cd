#!/usr/bin/env bash
# Draws the two pictures of merolan (splash window and main window) with ImageMagick.
# Run once by hand; the JPEGs it writes are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
regular=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf

# Draws a row of lottery balls: ball x y radius colour number
balls() {
    local args=()
    local colours=('#c62828' '#1565c0' '#2e7d32' '#f9a825' '#6a1b9a' '#ef6c00')
    local i=0
    while [ $# -ge 3 ]; do
        local x=$1 y=$2 n=$3
        shift 3
        local c=${colours[$((i % ${#colours[@]}))]}
        args+=(-fill "$c" -stroke '#ffffff' -strokewidth 3 -draw "circle $x,$y $((x + 34)),$y")
        args+=(-stroke none -fill '#ffffff' -draw "circle $x,$y $((x + 20)),$y")
        args+=(-fill '#202020' -font "$font" -pointsize 22 -gravity NorthWest
               -draw "text $((x - ${#n} * 6)),$((y - 12)) '$n'")
        i=$((i + 1))
    done
    printf '%s\n' "${args[@]}"
}

mapfile -t main_balls < <(balls 140 300 7 230 330 18 320 300 33 410 330 45 500 300 62 590 330 77 680 300 90)
convert -size 837x508 gradient:'#0d3b66'-'#0a1f33' \
    -fill '#ffffff10' -draw "circle 700,80 1000,80" -draw "circle 90,470 300,470" \
    "${main_balls[@]}" \
    -fill '#ffffff' -font "$font" -pointsize 76 -gravity North -annotate +0+60 'Quarzana' \
    -fill '#f4d35e' -font "$regular" -pointsize 24 -gravity North -annotate +0+160 \
        'Archivio delle estrazioni e tecniche del Lotto' \
    -fill '#c9d6e3' -font "$regular" -pointsize 18 -gravity South -annotate +0+40 \
        'Bari  Cagliari  Firenze  Genova  Milano  Napoli  Palermo  Roma  Torino  Venezia  Nazionale' \
    -quality 90 quarzana.jpg

mapfile -t splash_balls < <(balls 80 90 11 170 120 29 260 90 54 350 120 86)
convert -size 440x200 gradient:'#0d3b66'-'#0a1f33' "${splash_balls[@]}" -quality 90 splash.jpg
