# The main window: class, title, centred half-screen client area, the clear
# colour, Alt+Enter to full screen and back, Esc to exit with code 0.
source "$(dirname "$0")/lib.sh" "$@"

start_demo
wait_window

windowed="$(probe)" || fail "no window of class GLWindowClass titled 'Orvala Demo'"
echo "windowed: $windowed"
read -r _ cx cy cw ch _ <<<"$windowed"
[ "$cx $cy $cw $ch" = "341 192 683 384" ] || fail "client area is $cw x $ch at ($cx, $cy), not 683 x 384 at (341, 192)"

# Near the client's bottom-right corner only the clear colour shows
# (the cube is in the middle, the heads-up display at the top left).
wait_pixel windowed $((cx + cw - 4)) $((cy + ch - 4)) 76 127 229 2 ||
    fail "client pixel is $(pixel "$OUT/windowed.png" $((cx + cw - 4)) $((cy + ch - 4))), not the clear colour 76 127 229"

key alt+Return
wait_for 60 bash -c "[ \"\$(wine '$PROBE' 2>/dev/null | tr -d '\r' | cut -d' ' -f2-5)\" = '0 0 1366 768' ]" ||
    fail "full screen gives $(probe), not 1366 x 768 at (0, 0)"
# The whole screen is the client now: its far corners show the clear colour.
wait_pixel fullscreen 1360 762 76 127 229 2 && wait_pixel fullscreen 5 762 76 127 229 2 ||
    fail "full-screen corner pixels are $(pixel "$OUT/fullscreen.png" 1360 762) and $(pixel "$OUT/fullscreen.png" 5 762), not the clear colour"

key alt+Return
wait_for 60 bash -c "[ \"\$(wine '$PROBE' 2>/dev/null | tr -d '\r')\" = '$windowed' ]" ||
    fail "after a second Alt+Enter the window is $(probe), not $windowed"

key Escape
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Esc"
echo "PASS"
