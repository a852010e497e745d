# Writes the reference occlusion program of scripts/quality and
# tests/e2e/quality_test.sh (sourced): the shipped program with the named
# constants that its comment says a brute-force reference raises set to the
# reference's values: 256 march steps at every angle, up to 4096 steps for a
# line through the shell near an edge (more than any line there takes at 256
# steps, so every line is marched through the whole shell), 8 secant steps
# and 64 shadow steps; the lighting stays the same, and every height lookup is
# already at the unshifted coordinate's level.
#   write_reference_program SHIPPED OUT
# A constant that is not there exactly once, a program whose list of raised
# constants differs from this one, or a program without the gradient lookups
# fails with a message: the figures would then measure something else.
REFERENCE_SETTINGS=(MIN_STEPS=256.0 MAX_STEPS=256.0 MAX_EDGE_STEPS=4096.0 REFINE_STEPS=8 MIN_SHADOW_STEPS=64.0
    MAX_SHADOW_STEPS=64.0)

write_reference_program() {
    local shipped="$1" out="$2" setting name value pattern named ours
    if ! grep -q 'texture2DGradARB' "$shipped"; then
        echo "$shipped reads no height with texture2DGradARB; the reference needs it" >&2
        return 1
    fi
    # "A brute-force reference of this program raises A, B and C." (across lines)
    named="$(tr '\n' ' ' <"$shipped" | sed -nE 's/.*A brute-force reference of this program raises ([^.]*)\..*/\1/p' |
        grep -oE '[A-Z][A-Z0-9_]+' | sort | tr '\n' ' ')"
    ours="$(printf '%s\n' "${REFERENCE_SETTINGS[@]%%=*}" | sort | tr '\n' ' ')"
    if [ "$named" != "$ours" ]; then
        echo "$shipped names ${named:-no constants} for a brute-force reference; the reference raises $ours" >&2
        return 1
    fi
    cp "$shipped" "$out"
    for setting in "${REFERENCE_SETTINGS[@]}"; do
        name="${setting%%=*}" value="${setting#*=}"
        pattern="^const (float|int) $name = [0-9.]+;"
        if [ "$(grep -cE "$pattern" "$out")" != 1 ]; then
            echo "no single constant $name in $shipped" >&2
            return 1
        fi
        sed -E -i "s/$pattern/const \\1 $name = $value;/" "$out"
    done
}
