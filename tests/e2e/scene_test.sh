# The scene in one run of the demo: the cube in the middle of the clear
# colour, three light types, the parallax, technique and texture keys, and
# the orbit and dolly drags with the dolly's limits; Esc ends with code 0.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/scene_helpers.sh"

xdotool mousemove 0 0 # keep the pointer off the window while it opens
start_demo
wait_window
client_area
echo "client area: $CW x $CH at ($CX, $CY)"
MX=$((CW / 2))
MY=$((CH / 2))

# The first frame: the cube covers the middle, the corners away from the
# heads-up display show the clear colour.
wait_first_frame base
wait_for 30 settled base view || fail "the first frames do not hold still"
colour="$(pixel "$OUT/base.png" $((CX + MX)) $((CY + MY)))"
near "$colour" $CLEAR_COLOUR 8 && fail "the middle of the window shows the clear colour, not the cube"
for corner in "$((CX + CW - 3)) $((CY + 2))" "$((CX + 2)) $((CY + CH - 3))" "$((CX + CW - 3)) $((CY + CH - 3))"; do
    # shellcheck disable=SC2086
    colour="$(pixel "$OUT/base.png" $corner)"
    near "$colour" $CLEAR_COLOUR 2 || fail "corner ($corner) is $colour, not the clear colour"
done

# Directional, point and spot light: three different images; Backspace
# goes back through the same images.
press space base point
press space point spot
[ "$(differing base spot view)" -gt "$CHANGED_PIXELS" ] || fail "spot light looks like the directional light"
press BackSpace spot point2
[ "$(differing point point2 view)" -le "$CHANGED_PIXELS" ] || fail "Backspace from spot does not give the point light"
press BackSpace point2 dir2
[ "$(differing base dir2 view)" -le "$CHANGED_PIXELS" ] || fail "Backspace from point does not give the directional light"

# Parallax scale and bias. One bias step shifts the texture by well under a
# pixel, so bias is stepped twenty times.
press S dir2 scale_up
press s scale_up scale_down
press "$(printf 'B %.0s' {1..20})" scale_down bias_up
press "$(printf 'b %.0s' {1..20})" bias_up bias_down

# Plain normal mapping, then the white texture instead of the colour map.
press P bias_down plain
press T plain white
read -r r g b <<<"$(pixel "$OUT/white.png" $((CX + MX)) $((CY + MY)))"
[ $((r > g ? r - g : g - r)) -le 12 ] && [ $((g > b ? g - b : b - g)) -le 12 ] ||
    fail "with the colour map off the cube is $r $g $b, not a grey shade of white"
press T white coloured
press P coloured parallax

# A right drag turns the cube; it still covers the middle.
drag 3 "$MX" "$MY" $((MX + 100)) $((MY + 40)) parallax orbit
near "$(pixel "$OUT/orbit.png" $((CX + MX)) $((CY + MY)))" $CLEAR_COLOUR 8 && fail "the turned cube left the middle"

# A middle drag down moves the camera in, and stops at z = 2.5: further in,
# the camera would sit inside the cube, whose culled faces would show the
# clear colour. A drag up moves it out to z = 10 and no further.
off=130 # client pixels below the middle: cube at z = 4, clear colour at z = 10
near "$(pixel "$OUT/orbit.png" $((CX + MX)) $((CY + MY + off)))" $CLEAR_COLOUR 8 && fail "the cube does not reach $off pixels below the middle"
drag 2 "$MX" 20 "$MX" $((CH - 20)) orbit near
near "$(pixel "$OUT/near.png" $((CX + MX)) $((CY + MY)))" $CLEAR_COLOUR 8 && fail "the camera went into the cube"
drag 2 "$MX" 20 "$MX" $((CH - 20)) near nearest same
drag 2 "$MX" $((CH - 20)) "$MX" 20 nearest far
drag 2 "$MX" $((CH - 20)) "$MX" 20 far farthest
drag 2 "$MX" $((CH - 20)) "$MX" 20 farthest beyond same
near "$(pixel "$OUT/farthest.png" $((CX + MX)) $((CY + MY + off)))" $CLEAR_COLOUR 8 ||
    fail "at the far limit the cube still reaches $off pixels below the middle"

quit_demo
echo "PASS"
