# A drag whose capture goes away ends with it. The right button is held down
# over the cube while the X focus goes to the root window (Wine then cancels
# the capture), and comes up outside the demo, which never hears of it. With
# the demo active again, moving the mouse with no button held must leave the
# view alone; a real drag still turns the cube, and R undoes the drags.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/scene_helpers.sh"
source "$(dirname "$0")/focus_helpers.sh"

xdotool mousemove 0 0 # keep the pointer off the window while it opens
start_demo
wait_window
client_area
MX=$((CX + CW / 2))
MY=$((CY + CH / 2))
wait_first_frame base
wait_for 15 settled base view || fail "the first frames do not hold still"

xdotool windowfocus --sync "$WID" 2>/dev/null || true
xdotool mousemove "$MX" "$MY" mousedown 3 mousemove $((MX + 40)) $((MY + 20))
if ! wait_change base held view; then
    xdotool mouseup 3
    fail "moving with the right button held did not turn the cube"
fi
# The focus change reaches the demo's X window before the release, which the
# button's grab sends there too: Wine handles them in that order.
focus_root
xdotool mousemove 5 5 mouseup 3

# Active again, the demo draws: H switches the text, which reaches into the view.
activate_from_outside
press h held help hud
wait_for 15 settled help view || fail "the view does not hold still with the help shown"

xdotool mousemove "$MX" "$MY" sleep 0.3 mousemove $((MX + 80)) $((MY + 40)) sleep 0.3 mousemove $((MX - 60)) $((MY - 30))
sleep 2 # a stuck drag would turn the cube on these moves
shot moved
n="$(differing help moved view)"
[ "$n" -le "$CHANGED_PIXELS" ] || fail "moving with no button held changed $n pixels of the view: the lost drag went on"

drag 3 $((CW / 2)) $((CH / 2)) $((CW / 2 + 100)) $((CH / 2 + 40)) moved orbit

# R puts the camera and the cube back: a long track and the turn above are
# undone, and the view is the first frame's again (help hidden, as then).
press h orbit no-help hud
drag 1 $((CW / 2)) $((CH / 2)) $((CW / 2 + 300)) $((CH / 2 + 150)) no-help tracked
press r tracked reset
wait_for 15 settled reset view || true
n="$(differing base reset view)"
[ "$n" -le "$CHANGED_PIXELS" ] || fail "after R the view differs from the first frame's in $n pixels"

quit_demo
echo "PASS"
