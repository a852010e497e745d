# The heads-up display: yellow status text in the top-left corner of the
# client area and nowhere far from it; H switches to the longer help (its rows
# reach further down) and H again back to the status.
source "$(dirname "$0")/lib.sh" "$@"

# Prints "count maxX maxY" of the yellowish pixels (yellow blended over the
# clear colour: r > 150, g > 150, b < 150) of a screenshot, in client
# coordinates, within the client rectangle X Y W H of the screen.
yellow_extent() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 && $3 > 150 && $4 > 150 && $5 < 150 {
                n++; if ($1 > mx) mx = $1; if ($2 > my) my = $2 }
            END { print n + 0, mx + 0, my + 0 }'
}

start_demo
wait_window

read -r _ cx cy cw ch _ <<<"$(probe)" || fail "no window of class GLWindowClass titled 'Orvala Demo'"
echo "client: $cw x $ch at ($cx, $cy)"

# The cube sits in the middle of the client; its texture may hold yellowish
# pixels. Every text line starts at x = 1, so a strip along the left edge, left
# of the cube, sees the rows of both texts; a strip along the right edge sees
# no text at all.
LEFT_STRIP=150
RIGHT_STRIP_X=$((cw - 100))

# Waits until the left strip's lowest yellow row satisfies TEST (e.g. "-lt 170")
# and prints the strip's "count maxX maxY".
rows_are() {
    local n maxY
    EXTENT="$(yellow_extent "$(screenshot "$1")" "$cx" "$cy" "$LEFT_STRIP" "$ch")"
    read -r n _ maxY <<<"$EXTENT"
    [ "$n" -gt 0 ] && [ "$maxY" $2 ]
}
wait_rows() {
    wait_for 60 rows_are "$1" "$2" || fail "$1: left strip has yellow extent '$EXTENT', wanted rows $2"
    echo "$EXTENT"
}

# Status: 10 lines of 15 pixels from y = 1, so nothing below about y = 151.
status="$(wait_rows status '-lt 170')"
echo "status, left strip: $status"
read -r n _ _ <<<"$status"
[ "$n" -ge 200 ] || fail "status: only $n yellow pixels in the left strip"
shot="$OUT/status.png"
read -r far _ _ <<<"$(yellow_extent "$shot" "$((cx + RIGHT_STRIP_X))" "$cy" 100 "$ch")"
[ "$far" = 0 ] || fail "status: $far yellow pixels along the right edge"
read -r far _ _ <<<"$(yellow_extent "$shot" "$cx" "$((cy + 200))" "$LEFT_STRIP" "$((ch - 200))")"
[ "$far" = 0 ] || fail "status: $far yellow pixels in the lower left, below the text"

key h
help="$(wait_rows help '-gt 220')"
echo "help, left strip: $help"
read -r far _ _ <<<"$(yellow_extent "$OUT/help.png" "$((cx + RIGHT_STRIP_X))" "$cy" 100 "$ch")"
[ "$far" = 0 ] || fail "help: $far yellow pixels along the right edge"

key h
back="$(wait_rows status-again '-lt 170')"
echo "status again, left strip: $back"

key Escape
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Esc"
echo "PASS"
