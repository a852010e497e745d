# M cycles the materials: four different pictures, then the bricks' again.
# S changes the scale of the material on show only; F5 reloads its pictures.
# An extra material whose folder is gone is skipped with a notice on the
# display and no box, and M still cycles the rest; once the folder is back,
# F5 makes it choosable again.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/scene_helpers.sh"

same_as() {
    [ "$(differing "$1" "$2" view)" -le "$CHANGED_PIXELS" ]
}

# Presses M until the view is within a few pixels of shot TARGET, at most
# four times; each press must change the view. LAST names the last shot.
m_back_to() {
    local target="$1" n
    LAST="$2"
    for n in 1 2 3 4; do
        press m "$LAST" "back$n"
        LAST="back$n"
        same_as "$target" "$LAST" && return 0
    done
    fail "four presses of M did not bring back shot $target"
}

DIR="$(case_folder all)"
BUILD_EXE="$EXE"
EXE="$DIR/orvala_demo.exe"
start_demo "$DIR"
wait_window
client_area
wait_first_frame bricks
press m bricks cobblestones
press m cobblestones tiles
press m tiles deep
for pair in "bricks cobblestones" "bricks tiles" "bricks deep" "cobblestones tiles" "cobblestones deep" "tiles deep"; do
    read -r a b <<<"$pair"
    same_as "$a" "$b" && fail "$a and $b look the same"
done
press m deep bricks-again
same_as bricks bricks-again || fail "the fourth M did not return to the bricks: $(differing bricks bricks-again view) pixels differ"
echo "M: four materials, then the bricks again"

# S on the cobblestones: their relief changes, the bricks' stays.
press m bricks-again cobblestones2
same_as cobblestones cobblestones2 || fail "the cobblestones look different on their second showing"
press S cobblestones2 cobblestones-deeper
m_back_to bricks cobblestones-deeper
press m "$LAST" cobblestones3
same_as cobblestones-deeper cobblestones3 || fail "the cobblestones lost their scale"
echo "S: only the material on show changes"

# F5 reloads the pictures of the material on show too: the cobblestones'
# colour map replaced by the tiles' changes the cube, and put back brings it
# back. Compared in the middle of the cube, clear of the reload's notice.
centre_crop() {
    convert "$OUT/$1.png" -crop "120x120+$((CX + CW / 2 - 60))+$((CY + CH / 2 - 60))" +repage "$OUT/$1-centre.png"
}
centre_is() { # SAME|OTHER PREV NAME
    shot "$3" && centre_crop "$3" || return 1
    local n
    n="$(differing "$2" "$3" centre)"
    if [ "$1" = SAME ]; then [ "$n" -le 20 ]; else [ "$n" -gt "$CHANGED_PIXELS" ]; fi
}
f5_until() {
    for _ in 1 2 3; do
        key F5
        wait_for 20 centre_is "$@" && return 0
        activate_window
    done
    return 1
}
centre_crop cobblestones3
COBBLE_COLOUR="$DIR/Content/Textures/cobblestones/color_map.jpg"
cp "$COBBLE_COLOUR" "$OUT/cobblestones_color_map.jpg"
cp "$DIR/Content/Textures/tiles/color_map.jpg" "$COBBLE_COLOUR"
f5_until OTHER cobblestones3 cobblestones-retinted || fail "F5 did not bring the cobblestones' new colour map"
cp "$OUT/cobblestones_color_map.jpg" "$COBBLE_COLOUR"
f5_until SAME cobblestones3 cobblestones4 || fail "the cobblestones' own colour map did not come back with F5"
echo "F5: the material on show reloads its pictures"
quit_demo

# Without the tiles: M goes from the cobblestones to the deep relief, with a notice.
DIR="$(case_folder no_tiles)"
rm -r "$DIR/Content/Textures/tiles"
EXE="$DIR/orvala_demo.exe"
start_demo "$DIR" WINEDEBUG=-all,+msgbox
wait_window
client_area
wait_first_frame nt-bricks
press m nt-bricks nt-cobblestones
same_as cobblestones nt-cobblestones || fail "no_tiles: the first M shows no cobblestones"
# Orange notice text (r > 200, 150 < g < 230, b < 120) over the bottom left.
notice_pixels() {
    convert "$OUT/$1.png" -crop "420x60+${CX}+$((CY + CH - 60))" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 && $3 > 200 && $4 > 150 && $4 < 230 && $5 < 120 { n++ } END { print n + 0 }'
}
notice_shows() {
    shot "$1" && [ "$(notice_pixels "$1")" -gt 40 ]
}
notice_gone() {
    shot "$1" && [ "$(notice_pixels "$1")" -le 40 ]
}
key m
wait_for 20 notice_shows nt-skipped || fail "no notice when the tiles were skipped"
# The notice lasts a few seconds, over the view's bottom rows.
wait_for 20 notice_gone nt-skipped || fail "the notice did not go"
wait_for 30 settled nt-skipped view
same_as deep nt-skipped || fail "no_tiles: the second M does not show the deep relief"
press m nt-skipped nt-bricks2
same_as bricks nt-bricks2 || fail "no_tiles: M does not come back to the bricks"
# The tiles put back and F5: M chooses them again.
cp -r "$(dirname "$BUILD_EXE")/Content/Textures/tiles" "$DIR/Content/Textures/tiles"
# F5 shows its notice over the view, which then goes.
for try in 1 2 3; do
    key F5
    wait_for 10 changed_from nt-bricks2 nt-f5 view && break
    [ "$try" = 3 ] && fail "no_tiles: F5 showed no notice"
    activate_window
done
view_as() { shot "$2" && same_as "$1" "$2"; }
wait_for 20 view_as nt-bricks2 nt-f5 || fail "no_tiles: the notice of F5 did not go"
press m nt-bricks2 nt-cobblestones2
press m nt-cobblestones2 nt-tiles
centre_crop tiles
wait_for 20 centre_is SAME tiles nt-tiles || fail "no_tiles: once put back, the tiles are not chosen"
quit_demo
[ -z "$(grep -F 'trace:msgbox' "$OUT/stderr.log")" ] || fail "no_tiles: a message box showed"
echo "a missing material is skipped with a notice"
echo "PASS"
