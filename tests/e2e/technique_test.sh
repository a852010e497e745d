# The parallax technique and the side-by-side view, at an oblique view of the
# cube: O switches to parallax occlusion mapping (another picture, another
# technique line) and O again back to offset parallax; C splits the view
# into plain normal mapping on the left and the selected technique on the
# right, with a line between them, and C again gives the full view back.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/scene_helpers.sh"

start_still_demo
# Turned by about 60 degrees about y and 20 about x, so the front face is
# seen at a flat angle, and moved out a little, clear of the display's text.
drag 3 "$MX" "$MY" $((MX + 200)) $((MY + 67)) base turned
drag 2 "$MX" $((MY + 50)) "$MX" $((MY - 40)) turned oblique

# The display's text left of the cube, below its frame-rate line, as shot
# NAME-text.png.
text() {
    convert "$OUT/$1.png" -crop "210x110+${CX}+$((CY + 20))" +repage "$OUT/$1-text.png"
}

# The two halves of the view below the heads-up display, either side of the
# dividing line, as shots NAME-left.png and NAME-right.png.
halves() {
    local top=170 gap=4
    convert "$OUT/$1.png" -crop "$((MX - gap - 250))x$((CH - top))+$((CX + 250))+$((CY + top))" +repage "$OUT/$1-left.png"
    convert "$OUT/$1.png" -crop "$((CW - MX - gap))x$((CH - top))+$((CX + MX + gap))+$((CY + top))" +repage "$OUT/$1-right.png"
}
same() {
    local n
    n="$(differing "$1" "$2" "$3")"
    [ "$n" -le "$CHANGED_PIXELS" ] || fail "$4 ($n pixels of the $3 region differ)"
}
differ() {
    local n
    n="$(differing "$1" "$2" "$3")"
    [ "$n" -gt "$CHANGED_PIXELS" ] || fail "$4 (only $n pixels of the $3 region differ)"
}

# O: the occlusion technique draws another picture and names itself in the
# display; O again gives back offset parallax, picture and line.
press O oblique occlusion
wait_for 30 settled occlusion hud
press o occlusion offset
wait_for 30 settled offset hud
for name in oblique occlusion offset; do text "$name"; done
[ "$(differing oblique occlusion text)" -gt 30 ] || fail "O left the technique line as it was"
same oblique offset view "O twice does not give back the offset parallax picture"
[ "$(differing oblique offset text)" -le 20 ] || fail "O twice does not give back the offset parallax display"
press O offset occlusion2
same occlusion occlusion2 view "O from offset parallax does not give the occlusion picture again"

# Plain normal mapping for reference, then back to occlusion.
press P occlusion2 plain
press p plain occlusion3
same occlusion occlusion3 view "P twice does not give back the occlusion picture"

# C: plain normal mapping on the left, occlusion on the right, a light line
# between them, the same camera; the display still names the occlusion.
press C occlusion3 split
wait_for 30 settled split hud
for name in plain occlusion3 split; do halves "$name"; done
same plain split left "the left half is not plain normal mapping"
same occlusion3 split right "the right half is not the occlusion technique"
differ occlusion3 split left "the left half still shows the occlusion technique"
text occlusion3
text split
[ "$(differing occlusion3 split text)" -le 20 ] || fail "the display changed with the split view"
read -r r g b <<<"$(pixel "$OUT/split.png" $((CX + MX)) $((CY + CH - 5)))"
[ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 200 ] || fail "no light line in the middle ($r $g $b)"
near "$(pixel "$OUT/occlusion3.png" $((CX + MX)) $((CY + CH - 5)))" "$r" "$g" "$b" 30 &&
    fail "the middle line is there without the split view too"

# The right half follows O as well: offset parallax on the right.
press O split split_offset
halves split_offset
halves offset
same offset split_offset right "with offset parallax chosen the right half is not offset parallax"
same split split_offset left "O changed the plain left half"

press c split_offset full
same offset full view "C again does not give back the full view"

quit_demo
echo "PASS"
