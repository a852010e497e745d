# The Windows zip as a user gets it: unpacked into an empty folder it holds
# one folder with the exe just built, README.txt (Windows line ends, naming
# the OpenGL 2.0 driver it needs) and Content/ with every content file; the
# demo started from that folder, and from an empty folder elsewhere, draws
# the cube and ends with code 0 on Esc.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/scene_helpers.sh"

ZIP="$(dirname "$EXE")/orvala-demo-win64.zip"
[ -f "$ZIP" ] || fail "no $ZIP: the package_zip target (scripts/package) makes it"
UNPACKED="$OUT/unpacked"
rm -rf "$UNPACKED"
mkdir -p "$UNPACKED"
(cd "$UNPACKED" && cmake -E tar xf "$ZIP") || fail "cannot unpack $ZIP"
HERE="$UNPACKED/orvala-demo-win64"

listing="$(cd "$UNPACKED" && find . -type f | sort)"
expected="$( (cd "$E2E_ROOT" && find Content -type f
    echo orvala_demo.exe
    echo README.txt) | sed 's|^|./orvala-demo-win64/|' | sort)"
[ "$listing" = "$expected" ] || fail "the zip holds $(tr '\n' ' ' <<<"$listing"), not $(tr '\n' ' ' <<<"$expected")"
cmp -s "$HERE/orvala_demo.exe" "$EXE" || fail "the zip's exe is not the one just built"
grep -q 'OpenGL 2\.0' "$HERE/README.txt" || fail "README.txt does not name the OpenGL 2.0 driver"
[ "$(grep -c $'\r$' "$HERE/README.txt")" = "$(wc -l <"$HERE/README.txt")" ] ||
    fail "README.txt has lines without a Windows line end"
echo "unpacked: $(wc -l <<<"$listing") files in $HERE"

EXE="$HERE/orvala_demo.exe"
xdotool mousemove 0 0 # keep the pointer off the window while it opens
start_demo "$HERE"
wait_window
client_area
echo "client area: $CW x $CH at ($CX, $CY)"
wait_first_frame first
quit_demo

# Started from another folder (a shortcut without "Start in", a command
# prompt elsewhere): the working folder holds no Content, so the demo reads
# the one beside the exe and draws the cube.
ELSEWHERE="$OUT/elsewhere"
rm -rf "$ELSEWHERE"
mkdir -p "$ELSEWHERE"
start_demo "$ELSEWHERE" WINEDEBUG=-all,+msgbox
find_demo_or_box() { find_window "Error" && fail "an error box instead of the demo: $(grep -F MSGBOX "$OUT/stderr.log")"; find_window "Orvala Demo"; }
wait_for 180 find_demo_or_box || fail "the demo window did not appear within 180 s when started from $ELSEWHERE"
xdotool windowfocus --sync "$WID" 2>/dev/null || true
client_area
wait_first_frame elsewhere
centre="$(pixel "$OUT/elsewhere.png" $((CX + CW / 2)) $((CY + CH / 2)))"
read -r r g b <<<"$CLEAR_COLOUR"
near "$centre" "$r" "$g" "$b" 12 && fail "started from $ELSEWHERE: the centre shows the clear colour ($centre), no cube"
echo "started from $ELSEWHERE: the cube's centre reads $centre"
quit_demo
echo "PASS"
