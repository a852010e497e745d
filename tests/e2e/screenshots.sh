# Screenshots of the demo's client area: the default view, point and spot
# light, plain normal mapping, the colour map off, the help, an orbited view
# and an oblique one (faces seen at a slant, where parallax shows most) with
# parallax and with plain normal mapping, and the oblique one with parallax
# occlusion mapping, alone and side by side; the extra materials under
# occlusion mapping at that slant, the deep relief side by side and with
# offset parallax; the frame-time graph; prints each path. The first
# shot waits until the display shows a measured frame rate rather than
# "FPS: 0".
#
#   screenshots.sh EXE OUTDIR [PROBE]   starts the demo (on a private Xvfb
#                                       screen when there is no DISPLAY),
#                                       takes the shots and quits it
#   source screenshots.sh               from a script that sourced lib.sh and
#                                       has the demo window up (WID, OUT)
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    if [ -z "${DISPLAY:-}" ]; then
        exec "$(cd "$(dirname "$0")/../.." && pwd)/tests/with-xvfb" bash "$0" "$@"
    fi
    source "$(dirname "$0")/lib.sh" "$@"
    SCREENSHOTS_OWN_DEMO=1
fi
source "$(dirname "${BASH_SOURCE[0]}")/scene_helpers.sh"

SHOTS_DIR="$OUT"
OUT="$SHOTS_DIR/.work"
mkdir -p "$OUT"

if [ -n "${SCREENSHOTS_OWN_DEMO:-}" ]; then
    xdotool mousemove 0 0 # keep the pointer off the window while it opens
    start_demo
    wait_window
fi
client_area

# Keeps shot NAME's client area as $SHOTS_DIR/FILE.png and prints its path.
keep() {
    convert "$OUT/$1.png" -crop "${CW}x${CH}+${CX}+${CY}" +repage "$SHOTS_DIR/$2.png"
    echo "screenshot: $SHOTS_DIR/$2.png"
}

wait_first_frame first
wait_frame_rate first default
wait_for 30 settled default view
keep default default

press space default point
keep point point_light
press space point spot
keep spot spot_light
press space spot dir

press P dir plain
keep plain plain_normal_mapping
press P plain parallax

press T parallax white
keep white no_color_map
press T white coloured

press H coloured help hud
keep help help
press H help status hud

# Turned by 35 degrees about y and 20 degrees about x.
drag 3 $((CW / 2)) $((CH / 2)) $((CW / 2 + 117)) $((CH / 2 + 67)) status orbit
keep orbit orbit

# Oblique: turned further, to 60 degrees about y and 30 about x, so the front
# face is seen at a slant and the side face lit beside it.
drag 3 $((CW / 2)) $((CH / 2)) $((CW / 2 + 83)) $((CH / 2 + 33)) orbit oblique
keep oblique oblique_parallax
press P oblique oblique_plain
keep oblique_plain oblique_normal_mapping
press P oblique_plain oblique_again

# Side by side at that slant: plain normal mapping on the left, parallax
# occlusion mapping on the right; then the full view with offset parallax.
press O oblique_again oblique_occlusion
keep oblique_occlusion oblique_occlusion
press C oblique_occlusion split
keep split oblique_split
press C split oblique_occlusion_again

# The height-map reads per pixel at that slant under occlusion mapping (D
# three times from the lit picture), then the lit picture again.
press "d d d" oblique_occlusion_again reads
keep reads oblique_occlusion_reads
press "d d" reads oblique_lit
press C oblique_lit split

# Each extra material under occlusion mapping at that slant, and the deep
# relief side by side (plain left, occlusion right) and with offset parallax.
press M split deep_split_pre
press M deep_split_pre deep_split_pre2
press M deep_split_pre2 deep_split
keep deep_split deep_relief_split
press C deep_split deep_occlusion
keep deep_occlusion deep_relief_occlusion
press O deep_occlusion deep_offset
keep deep_offset deep_relief_offset
press "O M" deep_offset bricks_again
press M bricks_again cobblestones
keep cobblestones cobblestones_occlusion
press M cobblestones tiles
keep tiles tiles_occlusion
press "M M O" tiles bricks_offset

# The frame-time graph: it changes every frame, so the shot waits for its
# dark backing to cover the sky above the bottom left corner.
graph_shown() {
    import -window root "$OUT/graph.png" &&
        ! near "$(pixel "$OUT/graph.png" $((CX + 2)) $((CY + CH - 108)))" $CLEAR_COLOUR 6
}
for _ in 1 2 3; do
    key G
    wait_for 20 graph_shown && break
    activate_window
done
graph_shown || fail "G did not show the frame-time graph"
sleep 2
import -window root "$OUT/graph.png"
keep graph frame_graph
for _ in 1 2 3; do
    key G
    wait_pixel no_graph $((CX + 2)) $((CY + CH - 108)) $CLEAR_COLOUR 6 20 && break
    activate_window
done

rm -rf "$OUT"
OUT="$SHOTS_DIR"
if [ -n "${SCREENSHOTS_OWN_DEMO:-}" ]; then
    quit_demo
fi
