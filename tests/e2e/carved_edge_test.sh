# Occlusion mapping draws the cube as the solid its reliefs carve, on the
# deep relief (M three times) turned 35 degrees about y and dollied in: on
# the right, the edge between +z and +x (turned away) stands against the sky,
# and there the background shows through the tunnels that run from each
# face's recesses under the raised frame at the edge, inside the outline that
# offset parallax draws, in three runs of rows, one per row of recesses; with
# O back to offset parallax none shows. On the left, the edge between +z and
# -x (both faces in view) shows no background between them.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/scene_helpers.sh"

start_still_demo
press m base cobblestones
press m cobblestones tiles
press m tiles deep
# 117 pixels right at 0.3 degrees a pixel; down 100 at 0.02 a pixel dollies
# in to the nearest distance, 2.5.
drag 3 "$MX" "$MY" $((MX + 117)) "$MY" deep turned
drag 2 "$MX" "$MY" "$MX" $((MY + 100)) turned offset

# $OUT/NAME-sky.png: white where shot NAME's client area shows the clear
# colour, black elsewhere.
sky_mask() {
    convert "$OUT/$1.png" -crop "${CW}x${CH}+${CX}+${CY}" +repage -fuzz 1% -fill white -opaque "rgb($(tr ' ' , <<<"$CLEAR_COLOUR"))" \
        -fill black +opaque white -colorspace gray "$OUT/$1-sky.png"
}

# Prints, for each row of the client area, "row count": how many pixels
# between columns X0 and X1 show the background in shot NAME where shot
# OUTLINE draws the cube at least 3 pixels inside its outline.
background_inside() {
    local name="$1" outline="$2" x0="$3" x1="$4"
    convert "$OUT/$outline-sky.png" -negate -morphology Erode Square:3 "$OUT/$outline-inner.png"
    convert "$OUT/$name-sky.png" "$OUT/$outline-inner.png" -compose multiply -composite \
        -crop "$((x1 - x0))x${CH}+${x0}+0" +repage -depth 8 "$OUT/$name-inside.png"
    convert "$OUT/$name-inside.png" txt:- |
        awk -F'[,: ]+' 'NR > 1 { n[$2] += ($4 > 127) } END { for (y in n) print y, n[y] }' | sort -n
}

# Runs of rows (gaps of up to 3 rows closed) with at least 2 such pixels,
# as "first last" lines, from background_inside's lines.
notched_runs() {
    awk '$2 >= 2 {
            if (started && $1 - last > 4) { print first, last; started = 0 }
            if (!started) { first = $1; started = 1 }
            last = $1
        }
        END { if (started) print first, last }'
}

sky_mask offset
press O offset occlusion
press o occlusion offset-again
sky_mask occlusion
sky_mask offset-again

# The edge against the sky: the right half of the window.
background_inside occlusion offset "$MX" "$CW" >"$OUT/occlusion-rows.txt"
background_inside offset-again offset "$MX" "$CW" >"$OUT/offset-rows.txt"
notched_runs <"$OUT/occlusion-rows.txt" >"$OUT/occlusion-runs.txt"
holes="$(awk '{ n += $2 } END { print n + 0 }' "$OUT/occlusion-rows.txt")"
offset_holes="$(awk '{ n += $2 } END { print n + 0 }' "$OUT/offset-rows.txt")"
echo "background inside the outline at the edge against the sky: $holes pixels under occlusion mapping," \
    "$offset_holes with offset parallax; runs of rows: $(tr '\n' ';' <"$OUT/occlusion-runs.txt")"
[ "$offset_holes" -le 10 ] || fail "offset parallax (O back) shows $offset_holes background pixels inside its own outline"
[ "$holes" -ge 300 ] || fail "occlusion mapping shows only $holes background pixels through the edge against the sky"
# One run of rows for each row of recesses: 20 rows or more each, one in each
# third of the window's height.
long_runs="$(awk '$2 - $1 >= 20' "$OUT/occlusion-runs.txt")"
[ "$(grep -c . <<<"$long_runs")" = 3 ] ||
    fail "the background shows in $(grep -c . <<<"$long_runs") long runs of rows, not in three (runs: $(tr '\n' ';' <"$OUT/occlusion-runs.txt"))"
thirds="$(awk -v h="$CH" '{ printf "%d", int(3 * ($1 + $2) / 2 / h) }' <<<"$long_runs")"
[ "$thirds" = 012 ] || fail "the three runs of rows are not one in each third of the window (thirds $thirds)"

# The edge between two faces in view, near x = 0.35 of the width: the cube
# covers these columns with offset parallax, and no background shows there
# under occlusion mapping.
x0=$((CW * 28 / 100)) x1=$((CW * 42 / 100))
convert "$OUT/offset-sky.png" -crop "$((x1 - x0))x${CH}+${x0}+0" +repage "$OUT/offset-between.png"
[ "$(convert "$OUT/offset-between.png" -format '%[fx:int(mean * w * h + 0.5)]' info:)" = 0 ] ||
    fail "the columns around the edge between two faces show the sky with offset parallax: the view is not the one meant"
between="$(background_inside occlusion offset "$x0" "$x1" | awk '{ n += $2 } END { print n + 0 }')"
[ "$between" = 0 ] || fail "$between background pixels show between the two faces in view under occlusion mapping"
echo "no background between the two faces in view"
quit_demo
echo "PASS"
