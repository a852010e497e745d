# Parallax occlusion mapping against its reference, as scripts/quality
# measures it: tests/bench/quality_views.exe draws its views with the shipped
# directional program's occlusion variant and with the reference written
# from it (the carved solid marched with 256 steps, up to 4096 near an edge,
# 8 secant steps, 64 shadow steps; tests/bench/reference_program.sh); this
# test holds the first five (face on, oblique, grazing, close up, far) over
# the cube's pixels. The bounds are generous, about twice to four times the
# figures measured (means up to 0.85, 99th percentiles up to 19 close up,
# where the carved edges' band weighs most), and still catch a march whose
# height lookups take the shifted coordinates' own levels: against a
# reference built the same way that gave means of 1.7 to 5.3 and 99th
# percentiles of 34 to 72 in four of the views.
source "$(dirname "$0")/lib.sh" "$@"
source "$E2E_ROOT/tests/bench/reference_program.sh"

BUILD="$(dirname "$EXE")"
write_reference_program "$BUILD/Content/Shaders/parallax_normal_mapping_dir.glsl" "$OUT/reference_dir.glsl" ||
    fail "no reference program"
status=0
(cd "$BUILD" && wine tests/bench/quality_views.exe "Z:$OUT" "Z:$OUT/reference_dir.glsl") \
    >"$OUT/figures.raw" 2>"$OUT/stderr.log" || status=$?
tr -d '\r' <"$OUT/figures.raw" >"$OUT/figures.txt"
[ "$status" = 0 ] || fail "quality_views exited with $status: $(tail -n 5 "$OUT/figures.txt")"

# Rows "| view | pixels | plain mean | p99 | offset mean | p99 | occlusion mean | p99 |" (the
# other tables' rows name a program after the view),
# then "| program | sparkle | to plain | to the reference |".
problems="$(awk -F'|' '
    function trim(s) { gsub(/ /, "", s); return s }
    /^\| (face-on|oblique|grazing|close|far) \| [0-9]+ \|/ {
        view = trim($2); views++
        if ($8 + 0 > 1.5 || $9 + 0 > 20)
            printf "%s: occlusion error mean %s, 99th percentile %s (bounds 1.5 and 20)\n", view, trim($8), trim($9)
        # The reference is the march: offset parallax stays well away from it.
        if ($6 + 0 < 1.5)
            printf "%s: offset parallax only %s from the reference\n", view, trim($6)
    }
    /^\| occlusion \| [0-9.]+ \| [0-9.]+ \| [0-9.]+ \|$/ {
        sparkle = 1
        if ($5 + 0 > 1.15)
            printf "sparkle %s times the reference'"'"'s (bound 1.15)\n", trim($5)
    }
    END {
        if (views != 5) printf "%d of the 5 views measured\n", views
        if (!sparkle) print "no sparkle figure"
    }' "$OUT/figures.txt")"
[ -z "$problems" ] || fail "$(printf '%s\n' "$problems"; cat "$OUT/figures.txt")"
echo "quality: $(grep -cE '^\| (face-on|oblique|grazing|close|far) \| [0-9]+ \|' "$OUT/figures.txt") views within bounds"
