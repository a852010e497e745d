# The cube's bottom face seen nearly edge-on keeps the frames coming. With
# the frame-time graph on (G), one left drag from (946, 301) to (1250, 100) of
# the 1366x768 screen tracks the camera until the eye is 0.005 units off the
# bottom face's plane, where anisotropic filtering on llvmpipe once took 0.6 s
# a frame. Mesa counts the frames (GALLIUM_HUD dump, one figure each half
# second): after the drag the rate must be at least a quarter of the rate
# before it.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/scene_helpers.sh"

HUD="$OUT/hud"
rm -rf "$HUD" && mkdir -p "$HUD"
xdotool mousemove 0 0 # keep the pointer off the window while it opens
start_demo "" GALLIUM_HUD=fps GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_DUMP_DIR="$HUD" GALLIUM_HUD_PERIOD=0.5
wait_window
client_area
[ "$CW" = 683 ] && [ "$CH" = 384 ] || fail "client area ${CW}x${CH}, not the windowed 683x384"
wait_first_frame base

# Shot NAME and its regions above the graph (the cube's, right of the text)
# and of the graph (the bottom quarter), as NAME-upper.png and NAME-bottom.png.
regions() {
    import -window root "$OUT/$1.png"
    convert "$OUT/$1.png" -crop "$((CW - 250))x$((CH - CH / 4 - 10))+$((CX + 250))+${CY}" +repage "$OUT/$1-upper.png"
    convert "$OUT/$1.png" -crop "${CW}x$((CH / 4 - 10))+${CX}+$((CY + CH - CH / 4 + 10))" +repage "$OUT/$1-bottom.png"
}
region_changed() { regions "$2" && [ "$(differing "$1" "$2" "$3")" -gt "$CHANGED_PIXELS" ]; }

regions base
shown=""
for _ in 1 2 3; do
    key g
    wait_for 20 region_changed base graph bottom && shown=yes && break
    activate_window
done
[ -n "$shown" ] || fail "G did not show the frame-time graph"

figures() { wc -l <"$HUD/fps" 2>/dev/null || echo 0; }
# The median of COUNT figures after the first SKIP of the dump.
median_after() {
    tail -n +"$(($1 + 1))" "$HUD/fps" | head -n "$2" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}
has_figures() { [ "$(figures)" -ge "$1" ]; }
# Eight figures (four seconds of frames) after the ones already there.
RATE_FIGURES=8
rate_from_now() {
    local from
    from="$(figures)"
    wait_for 240 has_figures $((from + 1 + RATE_FIGURES)) || fail "fewer than $RATE_FIGURES frame-rate figures in 240 s"
    median_after $((from + 1)) "$RATE_FIGURES" # the figure under way at the start is partial
}

before="$(rate_from_now)"
xdotool mousemove 946 301 mousedown 1 mousemove 1250 100 mouseup 1
wait_for 120 region_changed graph tracked upper || fail "the drag did not move the cube within 120 s"
after="$(rate_from_now)"
echo "frames per second: $before before the drag, $after after it"
awk -v a="$after" -v b="$before" 'BEGIN {exit !(b > 0 && a * 4 >= b)}' ||
    fail "after the drag $after frames per second, less than a quarter of the $before before it"

quit_demo
echo "PASS"
