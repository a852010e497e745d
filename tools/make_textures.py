#!/usr/bin/python3
"""Makes the demo's brick wall pictures: color_map.jpg, height_map.jpg and
normal_map.jpg, all tileable, from one random seed.

The wall is laid in running bond. Every course ends in a bed joint and every
course ends at the picture's left and right edges in a head joint (alternate
courses start and end with half bricks), so the picture's border is mortar all
round. Mortar sits at height 0.75, where the parallax offset (height * 0.04 -
0.03) vanishes, so the cube's faces meet cleanly at their edges. Bricks rise
to about 0.93 over a bevel, and each brick carries a groove running from its
lower-left to its upper-right corner: a flipped or swapped axis in the normal
map shows at once.

Picture convention: the file's top row is t = 1, s runs to the right. The
normal map holds (x, y, z) * 0.5 + 0.5 with x along +s, y along +t (up the
picture) and z out of the surface.

Usage: /usr/bin/python3 tools/make_textures.py --seed 7 --out Content/Textures
"""

import argparse
import os

import numpy as np
from PIL import Image

SIZE = 512
COURSES = 8                  # brick rows; 64 px each
BRICKS_PER_COURSE = 4        # 128 px each
HALF_JOINT = 4.0             # px of mortar on each side of a joint line
BEVEL = 6.0                  # px over which a brick rises from the mortar
GROOVE_HALF_WIDTH = 5.0        # px
MORTAR_HEIGHT = 0.75
BRICK_HEIGHT = 0.93
GROOVE_DEPTH = 0.12
# Relief of the normal map in pixels per unit of height: the parallax scale
# 0.04 across the picture's width, so normals and parallax tell the same depth.
RELIEF = 0.04 * SIZE


def smooth_noise(rng, sigma):
    """Periodic noise with zero mean and unit deviation, Gaussian-filtered in
    the frequency domain (so it tiles), features about sigma pixels wide."""
    white = rng.standard_normal((SIZE, SIZE))
    f = np.fft.fftfreq(SIZE)
    gain = np.exp(-2.0 * (np.pi * sigma) ** 2 * (f[:, None] ** 2 + f[None, :] ** 2))
    noise = np.real(np.fft.ifft2(np.fft.fft2(white) * gain))
    return (noise - noise.mean()) / noise.std()


def smoothstep(edge0, edge1, x):
    u = np.clip((x - edge0) / (edge1 - edge0), 0.0, 1.0)
    return u * u * (3.0 - 2.0 * u)


def brick_layout():
    """Per pixel: brick id, distance to the brick's cell border and distance
    to the brick's groove. Rows count from the picture's bottom (t = 0)."""
    course_h = SIZE / COURSES
    brick_w = SIZE / BRICKS_PER_COURSE
    x = np.arange(SIZE) + 0.5
    y = SIZE - (np.arange(SIZE) + 0.5)          # distance from the bottom edge
    X, Y = np.meshgrid(x, y)

    course = np.floor(Y / course_h).astype(int)
    # Odd courses are shifted by half a brick and cut at the picture's edges,
    # so they start and end with a half brick.
    shift = np.where(course % 2 == 1, brick_w / 2, 0.0)
    column = np.floor((X + shift) / brick_w)
    x0 = np.clip(column * brick_w - shift, 0, SIZE)
    x1 = np.clip((column + 1) * brick_w - shift, 0, SIZE)
    y0 = course * course_h
    y1 = y0 + course_h

    border = np.minimum.reduce([X - x0, x1 - X, Y - y0, y1 - Y])
    ids = course * (BRICKS_PER_COURSE + 1) + column.astype(int)
    # The groove follows the line from the brick face's lower-left corner to
    # its upper-right corner.
    w, h = (x1 - x0) - 2 * HALF_JOINT, course_h - 2 * HALF_JOINT
    px, py = X - x0 - HALF_JOINT, Y - y0 - HALF_JOINT
    groove_dist = np.abs(px * h - py * w) / np.hypot(w, h)
    return ids, border, groove_dist


def make_height(rng, border, groove_dist, ids):
    rise = smoothstep(HALF_JOINT, HALF_JOINT + BEVEL, border)     # 0 mortar, 1 brick face
    brick_offset = rng.uniform(-0.025, 0.025, ids.max() + 1)[ids]  # bricks not quite flush
    groove = 1.0 - smoothstep(0.0, GROOVE_HALF_WIDTH, groove_dist)
    pits = np.clip(smooth_noise(rng, 1.2) - 1.6, 0.0, None)        # sparse small dents

    mortar = MORTAR_HEIGHT - 0.012 * np.abs(smooth_noise(rng, 1.5))
    face = (BRICK_HEIGHT + brick_offset + 0.012 * smooth_noise(rng, 3.0)
            - GROOVE_DEPTH * groove - 0.04 * pits)
    height = mortar + (face - mortar) * rise
    return np.clip(height, 0.0, 1.0), rise, groove


def make_normals(height):
    # Central differences that wrap around, so the normal map tiles too.
    # Rows run down the picture, t up: d/dt = -d/drow.
    dh_ds = (np.roll(height, -1, axis=1) - np.roll(height, 1, axis=1)) * 0.5
    dh_dt = -(np.roll(height, -1, axis=0) - np.roll(height, 1, axis=0)) * 0.5
    n = np.stack([-RELIEF * dh_ds, -RELIEF * dh_dt, np.ones_like(height)], axis=-1)
    return n / np.linalg.norm(n, axis=-1, keepdims=True)


def make_color(rng, ids, rise, groove):
    palette = np.array([[150, 62, 40], [168, 82, 48], [128, 52, 36],
                        [176, 98, 62], [112, 48, 38]], dtype=float) / 255.0
    count = ids.max() + 1
    pick = rng.integers(0, len(palette), count)
    tone = rng.uniform(0.85, 1.12, count)
    brick = palette[pick][ids] * tone[ids][..., None]

    mottle = 1.0 + 0.08 * smooth_noise(rng, 10.0) + 0.05 * smooth_noise(rng, 3.0)
    grain = 1.0 + 0.07 * smooth_noise(rng, 0.6)
    specks = smooth_noise(rng, 0.8)
    brick = brick * (mottle * grain)[..., None]
    brick = np.where((specks > 2.3)[..., None], brick * 0.55, brick)          # dark grit
    brick = np.where((specks < -2.5)[..., None], brick * 0.4 + 0.45, brick)   # pale flecks

    mortar = np.array([92, 86, 78]) / 255.0 * (1.0 + 0.12 * smooth_noise(rng, 0.9))[..., None]

    color = mortar + (brick - mortar) * rise[..., None]
    # Worn bevels and the groove's bottom catch less light.
    shade = (0.8 + 0.2 * rise) * (1.0 - 0.3 * groove * rise)
    return np.clip(color * shade[..., None], 0.0, 1.0)


def save(array, path):
    pixels = np.clip(np.round(array * 255.0), 0, 255).astype(np.uint8)
    if pixels.ndim == 2:
        pixels = np.repeat(pixels[..., None], 3, axis=-1)
    # High quality and no chroma subsampling: JPEG artefacts bend normals.
    Image.fromarray(pixels, "RGB").save(path, quality=97, subsampling=0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--out", default="Content/Textures")
    args = parser.parse_args()

    rng = np.random.default_rng(args.seed)
    ids, border, groove_dist = brick_layout()
    height, rise, groove = make_height(rng, border, groove_dist, ids)
    normals = make_normals(height)
    color = make_color(rng, ids, rise, groove)

    os.makedirs(args.out, exist_ok=True)
    save(color, os.path.join(args.out, "color_map.jpg"))
    save(height, os.path.join(args.out, "height_map.jpg"))
    save(normals * 0.5 + 0.5, os.path.join(args.out, "normal_map.jpg"))


if __name__ == "__main__":
    main()
