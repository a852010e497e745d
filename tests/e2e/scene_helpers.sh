# Helpers of the scene's end-to-end scripts, sourced after lib.sh once the
# demo window is up (WID set). Images are compared in two regions of the
# client area: "view", right of the heads-up display, where the cube is, and
# "hud", the display below its ever-changing frame-rate line.
CLEAR_COLOUR="76 127 229"
CHANGED_PIXELS=200 # differing pixels that count as a changed image

# Without a window manager Wine sometimes deactivates the window just after
# it appears (the pointer over it, X focus handed around); the demo then
# stops drawing and ignores keys until a click activates it again. A left
# click without a move leaves the camera alone.
activate_window() {
    xdotool mousemove $((CX + CW - 2)) $((CY + CH - 2)) click 1
}

# Waits for the first frame on the screen (the clear colour in the bottom
# right corner), saved as shot NAME, clicking the window when none comes.
wait_first_frame() {
    for _ in 1 2 3 4; do
        wait_pixel "$1" $((CX + CW - 3)) $((CY + CH - 3)) $CLEAR_COLOUR 2 30 && shot "$1" && return 0
        activate_window
    done
    fail "no frame reached the screen"
}

# Starts the demo with the pointer off its window, waits for the window, its
# first frame (shot "base") and frames that hold still; MX, MY is the client
# area's centre.
start_still_demo() {
    xdotool mousemove 0 0
    start_demo
    wait_window
    client_area
    MX=$((CW / 2))
    MY=$((CH / 2))
    wait_first_frame base
    wait_for 30 settled base view || fail "the first frames do not hold still"
}

# The frame-rate line, the display's first text row, of shot NAME as
# NAME-fps.png.
fps_line() {
    convert "$OUT/$1.png" -crop "120x17+${CX}+${CY}" +repage "$OUT/$1-fps.png"
}
fps_changed() {
    shot "$2" && fps_line "$2" && [ "$(differing "$1" "$2" fps)" -gt 10 ]
}

# The display reads "FPS: 0" until the counter's first second of frames is
# over. Waits until the frame-rate line differs from first-frame shot FIRST
# (which wait_first_frame took), saved as shot NAME.
wait_frame_rate() {
    fps_line "$1"
    for _ in 1 2 3; do
        wait_for 40 fps_changed "$1" "$2" && return 0
        activate_window
    done
    fail "the frame rate still reads as in the first frame"
}

# Saves the screen and its two regions as $OUT/NAME.png, NAME-view.png and
# NAME-hud.png.
shot() {
    import -window root "$OUT/$1.png"
    convert "$OUT/$1.png" -crop "$((CW - 250))x${CH}+$((CX + 250))+${CY}" +repage "$OUT/$1-view.png"
    convert "$OUT/$1.png" -crop "400x$((CH - 20))+${CX}+$((CY + 20))" +repage "$OUT/$1-hud.png"
}

# Prints how many pixels of REGION differ between shots A and B.
differing() {
    compare -metric AE -fuzz 3% "$OUT/$1-$3.png" "$OUT/$2-$3.png" null: 2>&1 | cut -d' ' -f1
}

changed_from() {
    shot "$2"
    [ "$(differing "$1" "$2" "$3")" -gt "$CHANGED_PIXELS" ]
}

# Shot NAME again until REGION stays the same between two shots: a shot can
# catch a frame half-way onto the screen.
settled() {
    cp "$OUT/$1-$2.png" "$OUT/$1.last-$2.png"
    shot "$1"
    [ "$(differing "$1.last" "$1" "$2")" -le 20 ]
}

# Polls shots NAME until REGION differs from shot PREV and then holds still.
wait_change() {
    wait_for "${4:-30}" changed_from "$1" "$2" "$3" && wait_for 30 settled "$2" "$3"
}

# Types KEY and waits until REGION of the screen differs from shot PREV,
# saved as shot NAME (REGION "any": the view or the display's text below its
# frame-rate line, where one changed figure is a few pixels). Without a
# window manager the window can lose its activation and the press with it,
# so an unanswered press is repeated after a click (twice at most); a
# repeated toggle still ends in a changed image. SECONDS (default 20) bounds
# the wait for each press's change, for a slow driver.
HUD_CHANGED_PIXELS=8 # differing pixels of the display's text that count as a changed line
key_answered() {
    shot "$2"
    [ "$(differing "$1" "$2" view)" -gt "$CHANGED_PIXELS" ] || [ "$(differing "$1" "$2" hud)" -gt "$HUD_CHANGED_PIXELS" ]
}
press_key() {
    local key="$1" prev="$2" name="$3" region="$4" seconds="${5:-20}"
    for _ in 1 2 3; do
        key "$key"
        if [ "$region" = any ]; then
            wait_for "$seconds" key_answered "$prev" "$name" && wait_for 30 settled "$name" view && wait_for 30 settled "$name" hud &&
                return 0
        else
            wait_change "$prev" "$name" "$region" "$seconds" && return 0
        fi
        activate_window
    done
    fail "'$key' did not change the $region region"
}

# Types KEYS (one key, or several separated by blanks) and waits for the
# state the last one gives, saved as shot NAME. One key: until REGION
# differs from shot PREV. Several: one at a time, each until the view or the
# display's text differs from the state before it (shots NAME.1, NAME.2 ...),
# since the screen changes at the first key and a later one can take a while.
# SECONDS as for press_key.
press() {
    local keys="$1" prev="$2" name="$3" region="${4:-view}" seconds="${5:-20}"
    local list
    read -r -a list <<<"$keys"
    if [ "${#list[@]}" -le 1 ]; then
        press_key "$keys" "$prev" "$name" "$region" "$seconds"
        return
    fi
    local i from="$prev" to
    for ((i = 0; i < ${#list[@]}; i++)); do
        to="$name.$((i + 1))"
        [ $((i + 1)) = "${#list[@]}" ] && to="$name"
        press_key "${list[$i]}" "$from" "$to" any "$seconds"
        from="$to"
    done
}

# Drags with mouse BUTTON (1 left, 2 middle, 3 right) between two client
# positions and waits for the view to change from shot PREV (saved as NAME);
# with "same" instead, waits a while and expects no change.
drag() {
    local button="$1" x1="$2" y1="$3" x2="$4" y2="$5" prev="$6" name="$7" expect="${8:-changed}"
    xdotool mousemove $((CX + x1)) $((CY + y1)) mousedown "$button" \
        mousemove $((CX + x2)) $((CY + y2)) mouseup "$button"
    if [ "$expect" = same ]; then
        sleep 2
        shot "$name"
        local n
        n="$(differing "$prev" "$name" view)"
        [ "$n" -le "$CHANGED_PIXELS" ] || fail "drag $button to ($x2, $y2) changed $n pixels of the view"
    else
        wait_change "$prev" "$name" view || fail "drag $button to ($x2, $y2) did not change the view"
    fi
}

# Turns the cube from shot PREV (saved as NAME) to a view of the speed runs
# (scripts/bench, scripts/quality, scripts/profile): oblique, the right drag
# of (200, 100) from the window's middle; edge, (150, 0), turned 45 degrees
# about y with the edge between +z and -x down the middle.
drag_to_view() {
    case "$1" in
    oblique) drag 3 $((CW / 2)) $((CH / 2)) $((CW / 2 + 200)) $((CH / 2 + 100)) "$2" "$3" ;;
    edge) drag 3 $((CW / 2)) $((CH / 2)) $((CW / 2 + 150)) $((CH / 2)) "$2" "$3" ;;
    *) fail "no view $1" ;;
    esac
}

# Presses Esc until the demo ends (a press can be lost like any other), then
# insists on exit code 0.
quit_demo() {
    for _ in 1 2 3; do
        key Escape
        wait_for 30 demo_ended && break
        activate_window
    done
    wait_exit
    [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Esc"
}
