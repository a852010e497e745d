# Helpers that take the activation away from the demo and give it back,
# sourced after lib.sh. Under Xvfb no window manager runs and there is no
# taskbar: the activation passes through Wine alone.
OTHER="$(dirname "$PROBE")/other_program.exe"

# Starts the message box of a second program, which takes the activation,
# and waits for it; BOX is its X window, BOX_PID its process.
show_box() {
    (exec wine "$OTHER" box 2>/dev/null) &
    BOX_PID=$!
    wait_for 60 bash -c '[ -n "$(xdotool search --name "^Away\$" 2>/dev/null)" ]' ||
        fail "the second program's message box did not appear"
    BOX="$(xdotool search --name '^Away$' | head -n1)"
}

# Presses the box's button; Wine then activates the next window, the demo's.
dismiss_box() {
    for _ in 1 2 3; do
        xdotool windowfocus --sync "$BOX" 2>/dev/null || true
        xdotool key Return
        wait_for 20 bash -c "! kill -0 $BOX_PID 2>/dev/null" && return 0
    done
    fail "the second program's message box could not be dismissed"
}

# Gives the X focus to the root window: Wine deactivates the demo (and sends
# it WM_CANCELMODE first, which ends a capture).
focus_root() {
    xdotool windowfocus "$(xwininfo -root | awk '/Window id/ {print $4}')"
}

# Brings the demo to the foreground from a second program, as a task
# switcher would: under Wine the only way back for a minimised window, which
# gets nothing when the X focus or a click comes back to it.
activate_from_outside() {
    wine "$OTHER" activate 2>/dev/null || fail "the second program found no demo window to activate"
}
