# The demo on the drivers that Mesa can pretend to be: each driver of the
# table starts the demo, which must draw the cube, go on drawing it through O
# (occlusion mapping, with the carved solid's sampler reads at the oblique
# view), D (the height it found) and M (the next material, decoded on the
# worker), show no build failure, and quit with exit code 0 on Esc; where a
# row names calls the driver lacks, Wine's trace of the demo's OpenGL calls
# and lookups must show none of them. A driver below OpenGL 2.0 must get the one box that
# says so and exit 0 once it is dismissed. E2E_DRIVERS="name ..." runs only
# those rows.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/scene_helpers.sh"

# name | environment of the demo | what it must do | seconds a change may
# take | text that no traced OpenGL call or lookup may hold (none: no trace)
DRIVERS=(
    "strict_gl20_glsl110|MESA_GL_VERSION_OVERRIDE=2.0 MESA_GLSL_VERSION_OVERRIDE=110|draw|20|"
    "no_shader_texture_lod|MESA_EXTENSION_OVERRIDE=-GL_ARB_shader_texture_lod|draw|20|"
    # Removing the extension alone leaves a 4.5 context, which has sampler
    # objects in its core; a 3.2 context without the extension has none.
    "no_sampler_objects|MESA_GL_VERSION_OVERRIDE=3.2COMPAT MESA_EXTENSION_OVERRIDE=-GL_ARB_sampler_objects|draw|20|Sampler"
    # No glTexParameteri with GL_TEXTURE_MAX_ANISOTROPY_EXT (0x84FE).
    "no_anisotropy|MESA_EXTENSION_OVERRIDE=-GL_EXT_texture_filter_anisotropic|draw|20|pname 34046"
    # About a hundred times as slow as llvmpipe under occlusion mapping.
    "softpipe|GALLIUM_DRIVER=softpipe|draw|150|"
    # Mesa reports a version below 2.0 without this extension.
    "below_gl20|MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_non_power_of_two|box|20|"
)

# Rows whose fault is known and not yet mended (say, a program that does not
# build on that driver): their failure is reported but does not fail the
# test. Take a name out once its row passes.
KNOWN_FAILING=""

BOX_TEXT='L"Application initialization failed!\n\nThis application requires OpenGL 2.0 support."'

# Prints "r g b spread" of the W x H crop at screen X, Y of shot NAME: its
# mean colour and its standard deviation in thousandths.
crop_stats() {
    convert "$OUT/$1.png" -crop "$2x$3+$4+$5" +repage \
        -format '%[fx:int(255*mean.r+0.5)] %[fx:int(255*mean.g+0.5)] %[fx:int(255*mean.b+0.5)] %[fx:int(1000*standard_deviation+0.5)]' info:
}

# Fails unless the middle of the client area in shot NAME shows the cube: not
# the clear colour, and not one flat colour either.
cube_drawn() {
    read -r r g b spread <<<"$(crop_stats "$1" 160 160 $((CX + CW / 2 - 80)) $((CY + CH / 2 - 80)))"
    ! near "$r $g $b" $CLEAR_COLOUR 8 && [ "$spread" -gt 40 ] ||
        fail "$1: no cube in the middle of the window (mean $r $g $b, spread $spread/1000)"
}

# Fails unless the bottom left of the client area in shot NAME is the clear
# colour alone: the panel that reports a program that did not build covers it.
no_panel() {
    read -r r g b spread <<<"$(crop_stats "$1" 240 24 $((CX + 2)) $((CY + CH - 26)))"
    near "$r $g $b" $CLEAR_COLOUR 3 && [ "$spread" -le 5 ] ||
        fail "$1: a message panel shows at the bottom of the window (see $OUT/$1.png)"
}

draws() {
    local name="$1" seconds="$2" absent="$3" debug=-all,+msgbox
    shift 3
    [ -n "$absent" ] && debug="$debug,+opengl"
    xdotool mousemove 0 0
    start_demo "$(dirname "$EXE")" WINEDEBUG="$debug" "$@"
    FOUND=""
    wait_for 300 find_box_or_demo || fail "$name: neither the demo window nor an error box appeared"
    [ "$FOUND" = demo ] || fail "$name: an error box instead of the demo: $(msgbox_lines "$OUT")"
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    client_area
    wait_first_frame "$name-base"
    wait_for 60 settled "$name-base" view || fail "$name: the first frames do not hold still"
    cube_drawn "$name-base"
    drag_to_view oblique "$name-base" "$name-oblique"
    local prev="$name-oblique" step
    for step in O D M; do
        press "$step" "$prev" "$name-$step" view "$seconds"
        cube_drawn "$name-$step"
        no_panel "$name-$step"
        prev="$name-$step"
    done
    quit_demo
    [ -z "$(msgbox_lines "$OUT")" ] || fail "$name: a message box showed: $(msgbox_lines "$OUT")"
    if [ -n "$absent" ]; then
        grep -aq 'trace:opengl:wglGetProcAddress' "$OUT/stderr.log" || fail "$name: no OpenGL trace in $OUT/stderr.log"
        # Wine's own lookup refuses what the context lacks, with a warning;
        # the demo must not even ask.
        ! grep -a ':opengl:' "$OUT/stderr.log" | grep -aqF "$absent" ||
            fail "$name: the demo asked for what the driver lacks: $(grep -a ':opengl:' "$OUT/stderr.log" | grep -aF "$absent" | head -n 3)"
    fi
}

box() {
    local name="$1"
    shift 3
    xdotool mousemove 0 0
    start_demo "$(dirname "$EXE")" WINEDEBUG=-all,+msgbox "$@"
    FOUND=""
    wait_for 180 find_box_or_demo || fail "$name: neither an error box nor the demo window appeared"
    [ "$FOUND" = box ] || fail "$name: the demo started instead of showing the box"
    sleep 0.5
    dismiss_error_box
    wait_exit
    [ "$EXIT_CODE" = 0 ] || fail "$name: exit code $EXIT_CODE after the box"
    local lines
    lines="$(msgbox_lines "$OUT")"
    [ "$(grep -c . <<<"$lines")" = 1 ] && grep -qF "$BOX_TEXT" <<<"$lines" || fail "$name: the box reads $lines"
}

failed=""
for row in "${DRIVERS[@]}"; do
    IFS='|' read -r name environment expect seconds absent <<<"$row"
    if [ -n "${E2E_DRIVERS:-}" ] && [[ " $E2E_DRIVERS " != *" $name "* ]]; then
        continue
    fi
    started=$SECONDS
    # shellcheck disable=SC2086 # the environment is a list of assignments
    if ( if [ "$expect" = box ]; then box "$name" "$seconds" "$absent" $environment; else
        draws "$name" "$seconds" "$absent" $environment; fi ); then
        outcome=passed
    else
        outcome=failed
    fi
    cp "$OUT/stderr.log" "$OUT/$name-stderr.log" 2>/dev/null
    known=no
    [[ " $KNOWN_FAILING " == *" $name "* ]] && known=yes
    echo "$name ($environment): $outcome in $((SECONDS - started)) s$([ "$known" = yes ] && echo ", a known failure")"
    if [ "$outcome" = failed ] && [ "$known" = no ]; then
        failed="$failed $name"
    elif [ "$outcome" = passed ] && [ "$known" = yes ]; then
        echo "NOTE: $name passes now: take it out of KNOWN_FAILING"
    fi
done
[ -z "$failed" ] || { echo "FAIL: drivers:$failed" >&2; exit 1; }
