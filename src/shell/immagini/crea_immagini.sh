#!/usr/bin/env bash
# Draws the pictures of merolan (splash window, main window, toolbar buttons) with ImageMagick.
# Run once by hand; the JPEGs and PNGs it writes are kept in the repository.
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

# The toolbar buttons' pictures: each says what its button opens, in the colours of the balls
# above, drawn large and reduced to 48 x 48 (twice the size the buttons show, for sharp edges).
mkdir -p bottoni
C1='#c62828' C2='#1565c0' C3='#2e7d32' C4='#f9a825' C5='#6a1b9a' C6='#ef6c00' BLU='#0d3b66'
# A ball of the pictures above: ball x y radius colour [number]
ball() {
    local x=$1 y=$2 r=$3 c=$4 n=${5:-}
    printf '%s\n' -fill "$c" -stroke '#ffffff' -strokewidth 4 -draw "circle $x,$y $((x + r)),$y"
    if [ -n "$n" ]; then
        printf '%s\n' -stroke none -fill '#ffffff' -draw "circle $x,$y $((x + r * 6 / 10)),$y"
        printf '%s\n' -fill '#202020' -font "$font" -pointsize $((r * 9 / 10)) -gravity NorthWest \
            -draw "text $((x - ${#n} * r / 4)),$((y - r / 2)) '$n'"
    fi
}
icon() {
    local name=$1
    shift
    convert -size 144x144 xc:none "$@" -resize 48x48 "bottoni/$name.png"
}
arrow() {  # arrow x1 y1 x2 y2 colour: a line with a head at x2,y2
    local x1=$1 y1=$2 x2=$3 y2=$4 c=$5
    printf '%s\n' -stroke "$c" -strokewidth 10 -fill none -draw "line $x1,$y1 $x2,$y2"
    local dx=$((x2 - x1)) dy=$((y2 - y1))
    local ax=$((x2 - (dx * 22 - dy * 14) / 50)) ay=$((y2 - (dy * 22 + dx * 14) / 50))
    local bx=$((x2 - (dx * 22 + dy * 14) / 50)) by=$((y2 - (dy * 22 - dx * 14) / 50))
    printf '%s\n' -stroke none -fill "$c" -draw "polygon $x2,$y2 $ax,$ay $bx,$by"
}
mapfile -t a < <(printf '%s\n' -stroke '#202020' -strokewidth 6 -fill '#ffffff' \
    -draw "ellipse 72,72 64,38 0,360"; ball 72 72 26 "$C2"; \
    printf '%s\n' -stroke none -fill '#202020' -draw "circle 72,72 84,72")
icon spia "${a[@]}"                                             # Numeri Spia: an eye
mapfile -t a < <(for k in 0 1 2 3; do ball $((22 + k * 33)) 72 18 "${C1}"; done)
icon lunghetta "${a[@]}"                                        # La Super Lunghetta: a long row
mapfile -t a < <(ball 44 44 34 "$C6" 1; ball 98 84 20 "$C2"; ball 74 122 18 "$C2"; ball 122 122 18 "$C2")
icon ambata_terno "${a[@]}"                                     # Ambata e Terno: one, then three
mapfile -t a < <(for r in 0 1 2; do for c in 0 1 2; do ball $((30 + c * 42)) $((30 + r * 42)) 17 "$C5"; done; done)
icon super_sistema "${a[@]}"                                    # Super Sistema Lotto: a system
mapfile -t a < <(ball 44 72 36 "$C3" 1; ball 102 72 36 "$C3" 2)
icon ambi_secchi "${a[@]}"                                      # Ambi Secchi: a pair
mapfile -t a < <(printf '%s\n' -stroke none -fill "$C2" -draw "rectangle 14,90 42,134" \
    -fill "$C3" -draw "rectangle 58,56 86,134" -fill "$C1" -draw "rectangle 102,20 130,134" \
    -fill '#202020' -font "$font" -pointsize 44 -gravity NorthWest -draw "text 4,6 '10'")
icon decine "${a[@]}"                                           # Totali per Decine: totals
mapfile -t a < <(ball 36 52 30 "$C1" 9; ball 108 52 30 "$C2" 4; \
    printf '%s\n' -stroke none -fill '#202020' -draw "rectangle 46,110 98,124")
icon differenze "${a[@]}"                                       # Differenze: one less the other
mapfile -t a < <(printf '%s\n' -stroke "$C6" -strokewidth 12 -fill none -draw "arc 14,14 130,130 200,500"; \
    printf '%s\n' -stroke none -fill "$C6" -draw "polygon 130,56 102,82 140,96"; ball 72 72 30 "$C2")
icon serie_rotanti "${a[@]}"                                    # Serie Rotanti: numbers turning
mapfile -t a < <(for k in 0 1 2 3 4; do ball $((16 + k * 28)) 112 13 "$C3"; done; \
    printf '%s\n' -fill '#202020' -stroke none -font "$font" -pointsize 76 -gravity NorthWest -draw "text 26,-4 '18'")
icon cinquine "${a[@]}"                                         # 18 cinquine: eighteen fives
mapfile -t a < <(ball 22 72 18 "$C1"; ball 122 72 18 "$C2"; printf '%s\n' -stroke '#202020' \
    -strokewidth 8 -draw "line 56,72 88,72" -stroke none -fill '#202020' \
    -draw "polygon 42,72 62,56 62,88" -draw "polygon 102,72 82,56 82,88")
icon distanze "${a[@]}"                                         # Distanze: how far apart
mapfile -t a < <(printf '%s\n' -stroke '#202020' -strokewidth 5 -fill "$C4" -draw "rectangle 14,40 130,132" \
    -fill '#ffffff' -draw "rectangle 24,12 120,40" -fill '#202020' -draw "rectangle 50,74 94,88")
icon archivio "${a[@]}"                                         # Archivio: the archive's drawer
mapfile -t a < <(printf '%s\n' -stroke '#202020' -strokewidth 5 -fill '#ffffff' -draw "rectangle 38,10 106,60" \
    -fill '#9e9e9e' -draw "roundrectangle 10,52 134,110 12,12" -fill '#ffffff' -draw "rectangle 38,92 106,136" \
    -stroke none -fill "$C1" -draw "rectangle 48,104 96,112" -draw "rectangle 48,120 86,128")
icon stampa "${a[@]}"                                           # Stampa: the printer
mapfile -t a < <(ball 24 110 18 "$C2"; ball 72 72 18 "$C2"; ball 120 34 18 "$C2"; \
    arrow 38 96 56 82 "$C6"; arrow 86 58 104 44 "$C6")
icon diff_consecutive "${a[@]}"                                 # Differenze Consecutive: step by step
mapfile -t a < <(printf '%s\n' -stroke "$C1" -strokewidth 5 -fill '#fff3e0' -draw "rectangle 20,8 124,136"; \
    for r in 0 1 2 3; do for c in 0 1 2; do
        f='#ffffff'; [ $(((r + c) % 3)) -eq 0 ] && f='#202020'
        printf '%s\n' -stroke "$C1" -strokewidth 3 -fill "$f" -draw "rectangle $((32 + c * 30)),$((22 + r * 28)) $((52 + c * 30)),$((42 + r * 28))"
    done; done)
icon sistemistica "${a[@]}"                                     # Sistemistica: a marked slip
mapfile -t a < <(printf '%s\n' -stroke '#202020' -strokewidth 5 -fill "$C1" -draw "polygon 72,10 134,68 10,68" \
    -fill "$C4" -draw "rectangle 26,66 118,134" -fill "$BLU" -draw "rectangle 58,90 86,134")
icon home "${a[@]}"                                             # Home: the maker's home page
mapfile -t a < <(ball 72 72 62 "$C2"; printf '%s\n' -stroke none -fill '#ffffff' -font "$font" -pointsize 100 \
    -gravity NorthWest -draw "text 42,6 '?'")
icon help "${a[@]}"                                             # Help: a question answered
mapfile -t a < <(ball 72 72 56 "$C5"; printf '%s\n' -stroke none -fill "$C4" \
    -draw "polygon 72,30 82,60 114,60 88,78 98,108 72,90 46,108 56,78 30,60 62,60")
icon super_previsione "${a[@]}"                                 # Super Previsione: a forecast
mapfile -t a < <(ball 72 38 30 "$C6" 1; ball 36 104 30 "$C6" 2; ball 108 104 30 "$C6" 3)
icon terni_secchi "${a[@]}"                                     # Terni Secchi: three together
