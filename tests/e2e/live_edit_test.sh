# Live editing: the demo runs from a copy of its folder while its content
# files change, here the technique the three lights' programs share. F5
# brings a new program onto the cube; a program that does not
# compile leaves the last good picture and an error panel over the bottom of
# the window, however often F5 is pressed; the original program and a new
# colour map come back with F5; and a program saved while the demo is in the
# background shows once the demo is brought back as a task switcher does.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/scene_helpers.sh"
source "$(dirname "$0")/focus_helpers.sh"

DIR="$(case_folder folder)"
EXE="$DIR/orvala_demo.exe"
PROGRAM="$DIR/Content/Shaders/parallax_technique.glsl"
ORIGINAL="$OUT/original.glsl"
cp "$PROGRAM" "$ORIGINAL"
FINAL_LINE='gl_FragColor = vec4(ambient + direct, gl_FrontMaterial.diffuse.a * color.a);'
grep -qF "$FINAL_LINE" "$PROGRAM" || fail "the shared technique has no line '$FINAL_LINE'"

# The technique with its last line replaced by TEXT.
program_with() {
    local text="$1"
    awk -v old="$FINAL_LINE" -v new="$text" '{ i = index($0, old); if (i) $0 = substr($0, 1, i - 1) new; print }' \
        "$ORIGINAL" >"$PROGRAM.new"
    mv "$PROGRAM.new" "$PROGRAM"
}

# Presses F5 until the cube's centre is within TOL of R G B.
reload_until() {
    local name="$1" r="$2" g="$3" b="$4" tol="${5:-3}"
    for _ in 1 2 3; do
        key F5
        wait_pixel "$name" "$MIDX" "$MIDY" "$r" "$g" "$b" "$tol" 20 && return 0
        activate_window
    done
    fail "$name: the cube's centre is '$(pixel "$OUT/$name.png" "$MIDX" "$MIDY")', not '$r $g $b'"
}

# Prints how many reddish text pixels (r > 200, g < 170, b < 170) the bottom
# left of screenshot NAME holds: the error panel's lines.
error_pixels() {
    convert "$OUT/$1.png" -crop "420x120+${CX}+$((CY + CH - 120))" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 && $3 > 200 && $4 < 170 && $5 < 170 { n++ } END { print n + 0 }'
}
panel_shows() {
    import -window root "$OUT/$1.png" && [ "$(error_pixels "$1")" -gt $((BASE_RED + 60)) ]
}
panel_gone() {
    import -window root "$OUT/$1.png" && [ "$(error_pixels "$1")" -le $((BASE_RED + 20)) ]
}

start_demo "$DIR"
wait_window
client_area
MIDX=$((CX + CW / 2))
MIDY=$((CY + CH / 2))
wait_first_frame first
ORIGINAL_CENTRE="$(pixel "$OUT/first.png" "$MIDX" "$MIDY")"
BASE_RED="$(error_pixels first)"
echo "cube centre at start: $ORIGINAL_CENTRE; reddish pixels where the panel goes: $BASE_RED"

# A program that paints the cube magenta.
program_with 'gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0);'
reload_until magenta 255 0 255
echo "F5: the new program draws"

# A compile error on a known line of the file: the magenta picture stays.
program_with 'gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0) + notDeclared;'
ERROR_LINE="$(grep -n notDeclared "$PROGRAM" | cut -d: -f1)"
for _ in 1 2 3; do
    key F5
    wait_for 20 panel_shows broken && break
    activate_window
done
panel_shows broken || fail "no error panel after a program that does not compile"
near "$(pixel "$OUT/broken.png" "$MIDX" "$MIDY")" 255 0 255 3 || fail "the last good program did not stay"
echo "error panel: $(error_pixels broken) text pixels; it should read parallax_technique.glsl:$ERROR_LINE"

# Failing again and again: the demo keeps running and keeps its picture.
for _ in $(seq 1 30); do
    key F5
done
wait_for 30 panel_shows broken30 || fail "the error panel went away after 30 failing reloads"
kill -0 "$DEMO_PID" 2>/dev/null || fail "the demo ended during the failing reloads"
near "$(pixel "$OUT/broken30.png" "$MIDX" "$MIDY")" 255 0 255 3 || fail "30 failing reloads lost the picture"

# The original program again: the original picture returns, the panel goes.
cp "$ORIGINAL" "$PROGRAM"
reload_until restored $ORIGINAL_CENTRE 4
wait_for 20 panel_gone restored || fail "the error panel stayed after a good reload"
echo "F5: the original program is back"

# A new colour map: plain green.
convert -size 512x512 xc:'rgb(0,200,0)' -quality 95 "$DIR/Content/Textures/color_map.jpg"
green_cube() {
    import -window root "$OUT/green.png" || return 1
    local r g b
    read -r r g b <<<"$(pixel "$OUT/green.png" "$MIDX" "$MIDY")"
    [ "$g" -gt 60 ] && [ "$r" -lt $((g / 3)) ] && [ "$b" -lt $((g / 3)) ]
}
for _ in 1 2 3; do
    key F5
    wait_for 20 green_cube && break
    activate_window
done
green_cube || fail "the new colour map does not show: centre '$(pixel "$OUT/green.png" "$MIDX" "$MIDY")'"
echo "F5: the new colour map shows"

# Saved while the demo is in the background: no F5, the return reloads it.
focus_root
sleep 1
program_with 'gl_FragColor = vec4(0.0, 1.0, 1.0, 1.0);'
activate_from_outside
for _ in 1 2 3; do
    wait_pixel background "$MIDX" "$MIDY" 0 255 255 3 20 && break
    focus_root
    sleep 1
    activate_from_outside
done
near "$(pixel "$OUT/background.png" "$MIDX" "$MIDY")" 0 255 255 3 ||
    fail "the program saved in the background did not show on return: '$(pixel "$OUT/background.png" "$MIDX" "$MIDY")'"
echo "return to the window: the program saved meanwhile draws"

quit_demo
echo "PASS"
