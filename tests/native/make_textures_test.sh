#!/bin/sh
# The picture generator, for every material: one seed always gives the same
# bytes, those bytes are the committed pictures, another seed gives other
# pictures. The committed pictures: the height map spans the material's
# range, the normal map is the height map's relief at the material's
# parallax scale, and every picture tiles.
set -eu
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
PYTHON=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1  # importing the generator leaves no cache in tools/
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

materials="$(cd "$ROOT/tools" && "$PYTHON" -c 'import make_textures; print(*make_textures.MATERIALS)')"
for material in $materials; do
    committed="Content/Textures"
    [ "$material" = bricks ] || committed="$committed/$material"
    # Run a with --seed 7 and --out; run b with neither, from an empty folder:
    # seed 7 and the committed pictures' place are the defaults.
    "$PYTHON" "$ROOT/tools/make_textures.py" --material "$material" --seed 7 --out "$tmp/a/$material"
    mkdir -p "$tmp/b"
    (cd "$tmp/b" && "$PYTHON" "$ROOT/tools/make_textures.py" --material "$material")
    "$PYTHON" "$ROOT/tools/make_textures.py" --material "$material" --seed 8 --out "$tmp/c/$material"
    for picture in color_map.jpg normal_map.jpg height_map.jpg; do
        cmp "$tmp/a/$material/$picture" "$tmp/b/$committed/$picture"
        cmp "$tmp/a/$material/$picture" "$ROOT/$committed/$picture"
        if cmp -s "$tmp/a/$material/$picture" "$tmp/c/$material/$picture"; then
            echo "$material: seeds 7 and 8 gave the same $picture" >&2
            exit 1
        fi
    done
done

"$PYTHON" - "$ROOT" <<'PY'
import os
import sys

import numpy as np
from PIL import Image

root = sys.argv[1]
sys.path.insert(0, os.path.join(root, "tools"))
from make_textures import MATERIAL_SCALE_BIAS

# The committed height maps: the 1st percentile under `low` and the 99th over
# `high`, and the shares of low ground (under 0.25: joints, grout, recess
# floors) and of high ground (over 0.75: faces, crowns, rib tops) in range.
RANGES = {
    #                low   high  share < 0.25  share > 0.75
    "bricks":       (0.05, 0.95, (0.15, 0.30), (0.55, 0.80)),
    "cobblestones": (0.08, 0.95, (0.15, 0.40), (0.20, 0.50)),
    "tiles":        (0.15, 0.90, (0.01, 0.08), (0.70, 0.95)),
    "deep_relief":  (0.08, 0.95, (0.30, 0.60), (0.15, 0.40)),
}
assert sorted(RANGES) == sorted(MATERIAL_SCALE_BIAS), "a material without height ranges here"


def seam(a):
    """The difference across the wrap-around seam between the last and the
    first column, over the mean difference of the four column pairs on each
    side of it: near 1 where the picture continues across its edge."""
    across = np.abs(a[:, 0] - a[:, -1]).mean()
    beside = np.mean([np.abs(a[:, k + 1] - a[:, k]).mean() for k in (0, 1, 2, 3, -5, -4, -3, -2)])
    return across / beside


failures = []
for material, (low, high, lows, highs) in RANGES.items():
    folder = os.path.join(root, "Content", "Textures", "" if material == "bricks" else material)
    load = lambda name: np.asarray(Image.open(os.path.join(folder, name)).convert("RGB")) / 255.0
    color, height = load("color_map.jpg"), load("height_map.jpg")[..., 0]
    normal = load("normal_map.jpg") * 2.0 - 1.0
    scale = MATERIAL_SCALE_BIAS[material][0]

    p1, p99 = np.percentile(height, [1, 99])
    low_share, high_share = (height < 0.25).mean(), (height > 0.75).mean()
    print("%s: height 1st to 99th percentile %.3f to %.3f, %.2f under 0.25, %.2f over 0.75"
          % (material, p1, p99, low_share, high_share))
    if not (p1 < low and p99 > high):
        failures.append("%s: the height map does not span its range" % material)
    if not (lows[0] <= low_share <= lows[1] and highs[0] <= high_share <= highs[1]):
        failures.append("%s: the height map's low and high ground are out of proportion" % material)

    # The normal map against the normals of the height map at the material's
    # scale (wrapped central differences): the best-fitting relief must be the
    # scale, and the fit as good along the border as inside, so the normal
    # map tiles as the height map does.
    n = height.shape[0]
    ds = (np.roll(height, -1, axis=1) - np.roll(height, 1, axis=1)) * 0.5
    dt = -(np.roll(height, -1, axis=0) - np.roll(height, 1, axis=0)) * 0.5
    slope_s, slope_t = -normal[..., 0] / normal[..., 2], -normal[..., 1] / normal[..., 2]
    fitted = np.sum(ds * slope_s + dt * slope_t) / np.sum(ds * ds + dt * dt) / n
    expected = np.stack([-scale * n * ds, -scale * n * dt, np.ones_like(height)], axis=-1)
    expected /= np.linalg.norm(expected, axis=-1, keepdims=True)
    error = np.linalg.norm(normal - expected, axis=-1)
    border = np.concatenate([error[0], error[-1], error[:, 0], error[:, -1]]).mean()
    print("%s: normal map relief %.4f (scale %.4f), error %.3f inside, %.3f along the border"
          % (material, fitted, scale, error.mean(), border))
    if abs(fitted / scale - 1.0) > 0.06:
        failures.append("%s: the normal map's relief is not the parallax scale %g" % (material, scale))
    if border > 3.0 * error.mean():
        failures.append("%s: the normal map does not continue across its border" % material)

    for name, picture in (("height", height), ("colour", color)):
        seams = (seam(picture), seam(np.swapaxes(picture, 0, 1)))
        print("%s: %s map seams %.2f (left to right), %.2f (top to bottom)" % ((material, name) + seams))
        if max(seams) > 2.0:
            failures.append("%s: the %s map does not tile" % (material, name))

assert not failures, "\n".join(failures)
PY
