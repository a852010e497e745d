# The views of what the technique computes, at an oblique view under
# occlusion mapping: D gives four more pictures (height, normal, reads,
# self-shadow), all different, and the fifth press the lit picture again; in
# the reads view O (the technique) changes the picture at least twice as
# much as in the lit view. G shows the frame-time graph over the bottom of the
# window and G again hides it.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/scene_helpers.sh"

start_still_demo
drag 3 "$MX" "$MY" $((MX + 200)) $((MY + 100)) base oblique
press O oblique lit

same() {
    [ "$(differing "$1" "$2" view)" -le "$CHANGED_PIXELS" ]
}
# Mean absolute difference of the view regions of shots A and B, 0 to 1.
mean_difference() {
    compare -metric MAE "$OUT/$1-view.png" "$OUT/$2-view.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/'
}

prev=lit
for view in height normal reads shadow; do
    press d "$prev" "$view"
    prev="$view"
done
press d shadow lit-again
same lit lit-again || fail "the fifth D does not give the lit picture back ($(differing lit lit-again view) pixels differ)"
for a in lit height normal reads shadow; do
    for b in lit height normal reads shadow; do
        [[ "$a" < "$b" ]] || continue
        same "$a" "$b" && fail "the $a and $b views look the same"
    done
done
echo "D: five different pictures, the lit one again after the fifth"

# O in the lit view, then in the reads view (D three times from the lit one).
press o lit-again lit-offset
lit_change="$(mean_difference lit-again lit-offset)"
press "d d d" lit-offset reads-offset
# Three D's: through the height and the normal view to the reads view.
for step in lit-offset reads-offset.1 reads-offset.2; do
    same "$step" reads-offset && fail "after D D D the picture is still that of $step"
done
press o reads-offset reads-occlusion
same reads reads-occlusion || fail "the reads view under occlusion mapping is not as before"
reads_change="$(mean_difference reads-offset reads-occlusion)"
echo "O changes the lit view by $lit_change and the reads view by $reads_change"
awk -v a="$lit_change" -v b="$reads_change" 'BEGIN {exit !(b >= 2 * a)}' ||
    fail "O changes the reads view ($reads_change) less than twice as much as the lit view ($lit_change)"
press "d d" reads-occlusion lit-last
same lit-again lit-last || fail "D D from the reads view does not give the lit picture ($(differing lit-again lit-last view) pixels differ)"

# G: the graph's dark backing covers the sky above the bottom left corner.
graph_at() {
    import -window root "$OUT/$1.png" &&
        ! near "$(pixel "$OUT/$1.png" $((CX + 2)) $((CY + CH - 108)))" $CLEAR_COLOUR 6
}
for _ in 1 2 3; do
    key g
    wait_for 20 graph_at graph && break
    activate_window
done
graph_at graph || fail "G did not show the frame-time graph"
for _ in 1 2 3; do
    key g
    wait_pixel no-graph $((CX + 2)) $((CY + CH - 108)) $CLEAR_COLOUR 6 20 && break
    activate_window
done
near "$(pixel "$OUT/no-graph.png" $((CX + 2)) $((CY + CH - 108)))" $CLEAR_COLOUR 6 ||
    fail "G again did not hide the frame-time graph"
echo "G: the graph shows and goes"

quit_demo
echo "PASS"
