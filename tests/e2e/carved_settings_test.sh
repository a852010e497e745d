# Occlusion mapping's carved solid at the settings the keys reach, at the
# oblique view (the right drag of the speed runs):
# - its outline blends with the sky as offset parallax's multisampled one
#   does: a share of the outline's pixels, the cube's beside the clear
#   colour, are bluer than the bricks ever are;
# - at scale 0 (four presses of s) no sky shows more than 12 pixels inside
#   the outline offset parallax draws (the flat cube lies 0.03 texture units,
#   7 pixels, inside the plain one), and turned inside out (one more press:
#   the bricks sunk 0.01 under the joints) none more than 12 pixels inside
#   the flat cube's;
# - on the deep relief under the point light no dash of sky shows inside the
#   cube: the background there comes only in the tunnels under the frames.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/scene_helpers.sh"

# Prints "outline partial" for the client area of shot NAME: the pixels of
# the cube beside one of the clear colour, and how many of those have blue
# over red by more than 20 (a brick's never has).
outline_blend() {
    /usr/bin/python3 - "$OUT/$1.png" "$CX" "$CY" "$CW" "$CH" $CLEAR_COLOUR <<'EOF'
import sys
from PIL import Image
import numpy as np
path, x, y, w, h, *clear = sys.argv[1:]
x, y, w, h = int(x), int(y), int(w), int(h)
a = np.array(Image.open(path).convert("RGB")).astype(int)[y:y + h, x:x + w]
sky = np.abs(a - np.array([int(c) for c in clear])).max(axis=2) <= 2
near = np.zeros_like(sky)
for dy in (-1, 0, 1):
    for dx in (-1, 0, 1):
        near[1:-1, 1:-1] |= sky[1 + dy:h - 1 + dy, 1 + dx:w - 1 + dx]
outline = ~sky & near
outline[:, :250] = False  # the display's text
blue = outline & (a[:, :, 2] - a[:, :, 0] > 20)
print(int(outline.sum()), int(blue.sum()))
EOF
}

# $OUT/NAME-sky.png: white where shot NAME's client area shows the clear colour.
sky_mask() {
    convert "$OUT/$1.png" -crop "${CW}x${CH}+${CX}+${CY}" +repage -fuzz 1% -fill white \
        -opaque "rgb($(tr ' ' , <<<"$CLEAR_COLOUR"))" -fill black +opaque white -colorspace gray "$OUT/$1-sky.png"
}

# Pixels of the clear colour in shot NAME more than 12 pixels inside the
# outline of shot OUTLINE (past the window's edge counts as sky).
sky_inside() {
    convert "$OUT/$2-sky.png" -negate -virtual-pixel Black -morphology Erode Square:12 "$OUT/$2-inner.png"
    convert "$OUT/$1-sky.png" "$OUT/$2-inner.png" -compose multiply -composite "$OUT/$1-inside.png"
    convert "$OUT/$1-inside.png" -format '%[fx:int(mean * w * h + 0.5)]' info:
}

start_still_demo
drag_to_view oblique base oblique
sky_mask oblique
press O oblique occlusion
read -r outline blue <<<"$(outline_blend occlusion)"
read -r offset_outline offset_blue <<<"$(outline_blend oblique)"
echo "outline pixels partly sky: $blue of $outline under occlusion mapping, $offset_blue of $offset_outline with offset parallax"
[ "$offset_blue" -ge $((offset_outline / 4)) ] || fail "offset parallax's outline is not blended: the measure is not the one meant"
[ "$blue" -ge $((outline / 4)) ] || fail "only $blue of the $outline outline pixels blend with the sky under occlusion mapping"

press "s s s s" occlusion flat
sky_mask flat
flat="$(sky_inside flat oblique)"
press s flat inside-out
sky_mask inside-out
inside_out="$(sky_inside inside-out flat)"
echo "sky more than 12 pixels inside the outline: $flat at scale 0, $inside_out at scale -0.01 (inside the flat cube's)"
[ "$flat" = 0 ] || fail "at scale 0 the sky shows at $flat pixels inside the cube"
[ "$inside_out" = 0 ] || fail "at scale -0.01 the sky shows at $inside_out pixels inside the cube"

# The deep relief's own scale and bias; the point light at the eye.
press "m m m" inside-out deep
press space deep point
/usr/bin/python3 - "$OUT/point.png" "$CX" "$CY" "$CW" "$CH" $CLEAR_COLOUR >"$OUT/dashes.txt" <<'EOF'
import sys
from PIL import Image
import numpy as np
path, x, y, w, h, *clear = sys.argv[1:]
x, y, w, h = int(x), int(y), int(w), int(h)
a = np.array(Image.open(path).convert("RGB")).astype(int)[y:y + h, x:x + w]
sky = (a == np.array([int(c) for c in clear])).all(axis=2)
# Patches of sky the cube encloses, by size: a tunnel is dozens of pixels, a
# dash a few.
seen = np.zeros_like(sky)
dashes = 0
for y0, x0 in zip(*np.nonzero(sky)):
    if seen[y0, x0]:
        continue
    stack, size, edge = [(y0, x0)], 0, False
    seen[y0, x0] = True
    while stack:
        cy, cx = stack.pop()
        size += 1
        edge = edge or cy in (0, h - 1) or cx in (0, w - 1)
        for ny, nx in ((cy + 1, cx), (cy - 1, cx), (cy, cx + 1), (cy, cx - 1)):
            if 0 <= ny < h and 0 <= nx < w and sky[ny, nx] and not seen[ny, nx]:
                seen[ny, nx] = True
                stack.append((ny, nx))
    if not edge and size <= 8:
        dashes += size
print(dashes)
EOF
dashes="$(cat "$OUT/dashes.txt")"
echo "sky in dashes inside the deep relief under the point light: $dashes pixels"
[ "$dashes" -le 20 ] || fail "$dashes pixels of sky show in dashes inside the deep relief under the point light"
quit_demo
echo "PASS"
