# Folders of any name and length: the zip unpacked into a folder named in
# Cyrillic (outside the 1252 code page that Wine's "A" calls use here) and,
# deeper, into one whose path is longer than MAX_PATH. Started from its own
# folder and by its full path from another folder, the demo draws the cube
# and ends with code 0, and a program saved there while the demo is in the
# background draws on its return; with a picture missing, the error box
# names the folders as they are.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/scene_helpers.sh"
source "$(dirname "$0")/focus_helpers.sh"

ZIP="$(dirname "$EXE")/orvala-demo-win64.zip"
[ -f "$ZIP" ] || fail "no $ZIP: the package_zip target (scripts/package) makes it"
NAMED="$OUT/Орвала демо"
LONG="$NAMED"
for i in 1 2 3 4 5; do LONG="$LONG/папка с очень длинным именем номер $i для проверки пути"; done
ELSEWHERE="$OUT/elsewhere"
rm -rf "$NAMED" "$ELSEWHERE"
mkdir -p "$LONG" "$ELSEWHERE"
for dir in "$NAMED" "$LONG"; do
    (cd "$dir" && cmake -E tar xf "$ZIP") || fail "cannot unpack $ZIP into $dir"
done

# The Windows name Wine gives a path of its Unix root (drive Z:).
windows_path() { local path="Z:$1"; printf '%s' "${path//\//\\}"; }
LONG_EXE_FOLDER="$(windows_path "$LONG/orvala-demo-win64")"
[ "${#LONG_EXE_FOLDER}" -gt 260 ] || fail "the long folder's name is only ${#LONG_EXE_FOLDER} characters"

find_demo_or_box() { find_window "Error" && FOUND=box && return 0; find_window "Orvala Demo" && FOUND=demo; }

# Starts the exe in folder DIR from the working folder FROM with message
# boxes traced and waits for its window or a box.
start_from() {
    EXE="$1/orvala_demo.exe"
    xdotool mousemove 0 0
    start_demo "$2" WINEDEBUG=-all,+msgbox
    FOUND=""
    wait_for 180 find_demo_or_box || fail "started from $2: neither the demo window nor a box appeared"
}

# The demo in DIR started from FROM draws the cube (its centre is not the
# clear colour), runs the command after FROM if one is given, and quits with 0.
expect_cube() {
    local name="$1"
    start_from "$2" "$3"
    [ "$FOUND" = demo ] || fail "$name: an error box instead of the demo: $(grep -F MSGBOX "$OUT/stderr.log")"
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    client_area
    wait_first_frame "$name"
    local centre r g b
    centre="$(pixel "$OUT/$name.png" $((CX + CW / 2)) $((CY + CH / 2)))"
    read -r r g b <<<"$CLEAR_COLOUR"
    near "$centre" "$r" "$g" "$b" 12 && fail "$name: the centre shows the clear colour ($centre), no cube"
    echo "$name: the cube's centre reads $centre"
    [ $# -gt 3 ] && "${@:4}" "$2" "$name"
    quit_demo
}

expect_cube named_here "$NAMED/orvala-demo-win64" "$NAMED/orvala-demo-win64"
expect_cube named_elsewhere "$NAMED/orvala-demo-win64" "$ELSEWHERE"
# The content's stamps are read through the long name too: the directional
# program of folder DIR saved flat cyan while the demo is in the background
# draws once it is brought back.
saved_program_draws() {
    local program="$1/Content/Shaders/parallax_technique.glsl" midx=$((CX + CW / 2)) midy=$((CY + CH / 2))
    focus_root
    perl -pi -e 's/gl_FragColor = vec4\(ambient \+ direct,.*$/gl_FragColor = vec4(0.0, 1.0, 1.0, 1.0);/' "$program"
    grep -qF 'gl_FragColor = vec4(0.0, 1.0, 1.0, 1.0);' "$program" || fail "$2: the program's last line was not replaced"
    for _ in 1 2 3; do
        activate_from_outside
        wait_pixel "$2_saved" "$midx" "$midy" 0 255 255 3 20 && break
        focus_root
    done
    near "$(pixel "$OUT/$2_saved.png" "$midx" "$midy")" 0 255 255 3 ||
        fail "$2: the program saved in the background did not draw: '$(pixel "$OUT/$2_saved.png" "$midx" "$midy")'"
    echo "$2: the program saved in the background draws"
}

# Wine cannot make a folder this long the working folder (the exe then
# starts in C:\windows): started "there", it finds Content beside the exe.
expect_cube long_here "$LONG/orvala-demo-win64" "$LONG/orvala-demo-win64"
expect_cube long_elsewhere "$LONG/orvala-demo-win64" "$ELSEWHERE" saved_program_draws

# Wine's trace of a box's text, unquoted: it writes a backslash as "\\", a
# line end as "\n" and each character outside ASCII as "\" (or "\x") and
# four hex digits.
box_text() {
    grep -F 'trace:msgbox:MSGBOX_OnInit' "$OUT/stderr.log" | head -n1 | sed 's/.*MSGBOX_OnInit L"//; s/"$//' |
        perl -CS -pe 's/\\(x?([0-9a-fA-F]{4})|n|"|\\)/defined $2 ? chr(hex $2) : $1 eq "n" ? "\n" : $1/ge'
}

# Dismisses the box with Return (a click on it when a press went unanswered)
# and waits for the exit code 0.
dismiss_box() {
    local bx by bw bh
    for _ in 1 2 3; do
        key Return
        wait_for 30 demo_ended && break
        read -r bx by bw bh <<<"$(geometry)"
        xdotool mousemove $((bx + bw / 2)) $((by + 5)) click 1
    done
    wait_exit
    [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the box"
}

# The colour map missing beside the exe in the Cyrillic folder, started from
# elsewhere: the box names the working folder and then the exe's, each as it
# is. (Wine's trace keeps about 290 characters of a text and spends five on
# each Cyrillic letter, so these folders get a short root.)
SHORT="$(mktemp -d /tmp/ov.XXXXXX)"
trap 'rm -rf "$SHORT"' EXIT
mkdir -p "$SHORT/elsewhere"
cp -r "$NAMED" "$SHORT/"
rm "$SHORT/Орвала демо/orvala-demo-win64/Content/Textures/color_map.jpg"
start_from "$SHORT/Орвала демо/orvala-demo-win64" "$SHORT/elsewhere"
[ "$FOUND" = box ] || fail "missing picture: the demo started"
text="$(box_text)"
[ "${text%\"...}" = "$text" ] || fail "missing picture: Wine's trace cut the text short: $text"
expected="Application initialization failed!

Failed to load texture: color_map.jpg.
Looked for Content/Textures/color_map.jpg in $(windows_path "$SHORT/elsewhere")\\ and in $(windows_path "$SHORT/Орвала демо/orvala-demo-win64")\\."
[ "$text" = "$expected" ] || fail "missing picture: the box reads
$text
and not
$expected"
echo "missing picture: the box reads: $(tr '\n' ' ' <<<"$text")"
dismiss_box

echo "PASS"
