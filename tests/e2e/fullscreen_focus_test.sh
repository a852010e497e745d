# Full screen and the keyboard focus. Alt+Enter held down toggles once and
# the Enter it types never reaches the default procedure (which would look
# for a menu key and beep). A full-screen demo that loses the activation
# minimises; activated again it comes back to full screen and draws, and
# Alt+Enter then returns it to its own place, 683 x 384 at (341, 192).
#
# Under Xvfb no window manager runs and there is no taskbar. Wine sends a
# minimised window nothing when the X focus or a click comes back to it, so
# the activation comes back the Win32 way: another program's window closes
# (a message box here), or a task switcher brings the window to the
# foreground (other_program activate).
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/scene_helpers.sh"
source "$(dirname "$0")/focus_helpers.sh"

FULL="0 0 1366 768"
MINIMISED="-32000 -32000 0 0"

# True when the probe reports the client area at "X Y W H", or when its
# whole line ("client ... window ...") equals the argument.
probe_is() {
    local line
    line="$(probe)"
    [ "$line" = "$1" ] || [ "$(cut -d' ' -f2-5 <<<"$line")" = "$1" ]
}

# Waits until probe_is "$1" (what for the message).
wait_client() {
    wait_for 60 probe_is "$1" || fail "$2: the window is '$(probe)', not at '$1'"
}

# Presses Alt+Enter until probe_is "$1". A press can be lost while the window
# is inactive; a click activates it.
alt_enter_to() {
    for _ in 1 2 3; do
        key alt+Return
        wait_for 30 probe_is "$1" && return 0
        client_area
        activate_window
    done
    fail "$2: Alt+Enter gives '$(probe)', not '$1'"
}

# True when the demo's X window covers the whole screen.
x_full_screen() {
    [ "$(geometry)" = "$FULL" ]
}

# Holds Alt+Enter for three seconds, long enough for the key to repeat, and
# watches the X window all the while: it must turn full screen and stay so.
hold_alt_enter() {
    local seen=no samples=0
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    xdotool keydown alt keydown Return
    local deadline=$((SECONDS + 3))
    while [ "$SECONDS" -lt "$deadline" ]; do
        if x_full_screen; then
            seen=yes
            samples=$((samples + 1))
        elif [ "$seen" = yes ]; then
            xdotool keyup Return keyup alt
            fail "Alt+Enter held down left full screen again after $samples full-screen samples: $(geometry)"
        fi
        sleep 0.05
    done
    xdotool keyup Return keyup alt
}

# The demo draws and takes keys again: H switches the display's text.
check_drawing() {
    client_area
    [ "$CX $CY $CW $CH" = "$FULL" ] || fail "$1: the client window is $CW x $CH at ($CX, $CY), not the whole screen"
    shot "$1"
    wait_for 15 settled "$1" hud || true
    press h "$1" "$1-help" hud
    press h "$1-help" "$1-status" hud
}

xdotool mousemove 0 0 # keep the pointer off the window while it opens
start_demo "" WINEDEBUG=-all,+message
wait_window
client_area
wait_first_frame base
windowed="$(probe)" || fail "no window of class GLWindowClass titled 'Orvala Demo'"
read -r _ cx cy cw ch _ <<<"$windowed"
[ "$cx $cy $cw $ch" = "341 192 683 384" ] || fail "client area is $cw x $ch at ($cx, $cy), not 683 x 384 at (341, 192)"

# Held down, Alt+Enter goes to full screen once, however often the key repeats.
# A busy machine may be slow to answer; a press that went to an inactive
# window is repeated after a click.
held=no
for _ in 1 2 3; do
    hold_alt_enter
    wait_for 30 x_full_screen && held=yes && break
    activate_window
done
[ "$held" = yes ] || fail "Alt+Enter held down never reached full screen: $(geometry)"
wait_client "$FULL" "after Alt+Enter held down"

# The Enter of Alt+Enter: typed as a system character (the log shows it), and
# kept from the default procedure, which would search the menus for it.
grep -q 'WM_SYSCHAR dispatched  wp=0000000d' "$OUT/stderr.log" || fail "no WM_SYSCHAR for Enter in the message log"
if grep -q 'DefWindowProc:\[0106\] WM_SYSCHAR  wp=0000000d' "$OUT/stderr.log"; then
    fail "the Enter of Alt+Enter reached DefWindowProc"
fi

# A second program's message box takes the activation: the demo minimises.
# Closing the box hands the activation back, and the demo is full screen again.
client_area
shot full
show_box
wait_client "$MINIMISED" "with the box up"
dismiss_box
wait_client "$FULL" "after the box closed"
check_drawing after-box

alt_enter_to "$windowed" "after the box"

# The X focus goes to the root window: the demo minimises. Focus and clicks on
# its X window do not bring it back under Wine without a window manager; a
# task switcher does, and the demo is full screen again.
client_area
alt_enter_to "$FULL" "the second time"
focus_root
wait_client "$MINIMISED" "with the X focus on the root window"
xdotool windowfocus --sync "$WID" 2>/dev/null || true
activate_from_outside
wait_client "$FULL" "after the task switch"
check_drawing after-switch

alt_enter_to "$windowed" "after the task switch"
client_area
wait_first_frame windowed-again

quit_demo
echo "PASS"
