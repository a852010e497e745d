# Shared helpers of the end-to-end tests (sourced). Each test runs on its own
# Xvfb screen (tests/with-xvfb) and is called as: test.sh EXE OUTDIR [PROBE]
set -u

E2E_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$E2E_ROOT/scripts/env.sh"

EXE="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
OUT="$2"
PROBE="${3:-$(dirname "$EXE")/tests/e2e/probe.exe}"
mkdir -p "$OUT"
BUILT_EXE="$EXE"
DEMO_PID=""
WID=""

fail() {
    echo "FAIL: $*" >&2
    [ -n "$DEMO_PID" ] && kill "$DEMO_PID" 2>/dev/null
    exit 1
}

# Starts the demo from the folder DIR (default: the exe's own folder, which
# holds Content/); stderr goes to $OUT/stderr.log. Extra arguments are
# environment assignments, e.g. WINEDEBUG=-all,+msgbox.
start_demo() {
    local dir="${1:-$(dirname "$EXE")}"
    shift || true
    (cd "$dir" && exec env "$@" wine "$EXE" 2>"$OUT/stderr.log") &
    DEMO_PID=$!
}

# The one way the tests wait: polls COMMAND every 0.2 s until it succeeds
# or SECONDS pass. These machines' speed drifts several times within minutes
# and a busy machine may give Wine a fraction of a core, so every bound is
# generous and nothing relies on a fixed sleep.
wait_for() {
    local seconds="$1"
    shift
    local deadline=$((SECONDS + seconds))
    while :; do
        "$@" && return 0
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.2
    done
}

# Finds a shown window titled TITLE (default "Orvala Demo") and sets WID. The
# demo's window exists, hidden, during start-up; only a shown one counts.
find_window() {
    WID="$(xdotool search --onlyvisible --name "^${1:-Orvala Demo}\$" 2>/dev/null | head -n1)"
    [ -n "$WID" ]
}

# Waits for the demo window (or another window title, such as "Error" for a
# message box) to be shown and focuses it.
wait_window() {
    wait_for 180 find_window "${1:-Orvala Demo}" || fail "window '${1:-Orvala Demo}' did not appear within 180 s"
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
}

# A fresh copy of the exe just built and its Content/ in $OUT/NAME, for a
# test that changes the content; prints the folder.
case_folder() {
    local dir="$OUT/$1"
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$BUILT_EXE" "$dir/"
    cp -r "$(dirname "$BUILT_EXE")/Content" "$dir/Content"
    echo "$dir"
}

# True when the demo process has ended.
demo_ended() {
    ! kill -0 "$DEMO_PID" 2>/dev/null
}

key() {
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    xdotool key "$@"
}

# Prints "x y width height" of the window's client area on the screen.
geometry() {
    local info x y w h
    info="$(xwininfo -id "$WID")"
    x="$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")"
    y="$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")"
    w="$(awk '/Width:/ {print $2}' <<<"$info")"
    h="$(awk '/Height:/ {print $2}' <<<"$info")"
    echo "$x $y $w $h"
}

# Reads the client area's screen position and size into CX CY CW CH: the
# client is the X child window that Wine makes under the demo's window for
# OpenGL. It can come a while after the window is shown, so this polls for
# it. (The probe asks the wineserver, which other runs on other screens may
# share; the X tree belongs to this screen alone.)
child_window() {
    local tree pattern='([0-9]+)x([0-9]+)[+-][0-9]+[+-][0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+)'
    tree="$(xwininfo -tree -id "$WID" 2>/dev/null | grep -E '^ +0x[0-9a-f]+ ' | head -n1)"
    [[ "$tree" =~ $pattern ]] || return 1
    CW="${BASH_REMATCH[1]}" CH="${BASH_REMATCH[2]}" CX="${BASH_REMATCH[3]}" CY="${BASH_REMATCH[4]}"
    [ "$CW" -gt 1 ] && [ "$CH" -gt 1 ]
}
client_area() {
    wait_for 60 child_window ||
        fail "no client window under the demo window within 60 s: $(xwininfo -tree -id "$WID" 2>&1 | tail -n +2 | tr -s ' \n' ' ' | cut -c1-300)"
}

# Prints "client X Y W H window X Y W H" of the demo's window as Win32 sees
# it (found by class "GLWindowClass" and title); fails when there is none.
probe() {
    wine "$PROBE" "$@" 2>/dev/null | tr -d '\r'
}

# Saves the whole screen as $OUT/NAME.png and prints its path.
screenshot() {
    import -window root "$OUT/$1.png"
    echo "$OUT/$1.png"
}

# Prints "r g b" of pixel X, Y (screen coordinates) of a screenshot.
pixel() {
    convert "$1" -crop "1x1+$2+$3" -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:
}

# True when "r g b" lies within TOL of R G B.
near() {
    local r g b
    read -r r g b <<<"$1"
    local tol="${5:-3}"
    [ $((r > $2 ? r - $2 : $2 - r)) -le "$tol" ] &&
        [ $((g > $3 ? g - $3 : $3 - g)) -le "$tol" ] &&
        [ $((b > $4 ? b - $4 : $4 - b)) -le "$tol" ]
}

# Polls screenshots ($OUT/NAME.png) until pixel X, Y is within TOL of R G B;
# a frame can take a while to reach the screen on a software renderer.
pixel_is() {
    import -window root "$OUT/$1.png" && near "$(pixel "$OUT/$1.png" "$2" "$3")" "$4" "$5" "$6" "$7"
}
wait_pixel() {
    wait_for "${8:-60}" pixel_is "$@"
}

# Waits for the demo process to end and sets EXIT_CODE (call it directly, not
# in $(...): only this shell can wait for its child).
wait_exit() {
    local seconds="${1:-120}"
    wait_for "$seconds" demo_ended || fail "demo did not exit within ${seconds}s"
    wait "$DEMO_PID"
    EXIT_CODE=$?
    DEMO_PID=""
}

# Sets FOUND to "box" when the error box is shown, to "demo" when the demo's
# window is (and WID to that window).
find_box_or_demo() {
    find_window "Error" && FOUND=box && return 0
    find_window "Orvala Demo" && FOUND=demo
}

# The texts of the message boxes shown by the run whose stderr.log is in DIR,
# started with WINEDEBUG=-all,+msgbox.
msgbox_lines() {
    grep -F 'trace:msgbox:MSGBOX_OnInit' "$1/stderr.log"
}

# Presses Return on the box until the demo ends; a click on the box first
# when a press went unanswered (Wine without a window manager can leave the
# box inactive).
dismiss_error_box() {
    for _ in 1 2 3; do
        key Return
        wait_for 30 demo_ended && return 0
        read -r bx by bw bh <<<"$(geometry)"
        xdotool mousemove $((bx + bw / 2)) $((by + 5)) click 1
    done
}
