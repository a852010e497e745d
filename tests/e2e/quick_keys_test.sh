# Presses that come while a material's pictures decode are kept: four quick
# M presses from the start go round every material and back to the bricks.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/scene_helpers.sh"

# A copy of the exe and Content/ whose cobblestones and tiles have pictures
# of 4096 x 4096 pixels, which take a while to decode: the presses after the
# first surely come during the cobblestones' decode, and the cobblestones
# stay on show while the tiles decode, long enough for a shot.
DIR="$(case_folder slow)"
for picture in cobblestones/color_map tiles/color_map tiles/normal_map; do
    convert "$DIR/Content/Textures/$picture.jpg" -resize '4096x4096!' -quality 90 "$DIR/Content/Textures/$picture.jpg" ||
        fail "cannot enlarge $picture.jpg"
done
EXE="$DIR/orvala_demo.exe"

same_view() {
    shot "$2" && [ "$(differing "$1" "$2" view)" -le "$CHANGED_PIXELS" ]
}

xdotool mousemove 0 0
start_demo "$DIR"
wait_window
client_area
wait_first_frame base
wait_for 30 settled base view || fail "the first frames do not hold still"
# Without a window manager the window can lose its activation just after it
# appears, and quick presses with it: H twice first shows it takes keys.
press h base help hud
press h help status hud
key m m m m
# A dropped press would leave the cube on another material.
wait_for 60 changed_from base left view || fail "four M presses did not change the view"
wait_for 120 same_view base back || fail "four quick M presses did not come back to the bricks: $(differing base back view) pixels differ"
wait_for 30 settled back view
same_view base back || fail "the bricks did not stay: $(differing base back view) pixels differ"
echo "four quick M presses: back to the bricks"
quit_demo
echo "PASS"
