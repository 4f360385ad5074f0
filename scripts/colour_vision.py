#!/usr/bin/python3
"""Simulates deuteranopia and protanopia on pictures of the game, to check that nothing is told
by colour alone.

  scripts/colour_vision.py IN.png OUT.png          the picture, then as a deuteranope and as a
                                                   protanope sees it, side by side
  scripts/colour_vision.py --palette OUT.png       the palettes of the art direction and of the
                                                   coloured pieces, each swatch as seen normally,
                                                   with deuteranopia and with protanopia; prints
                                                   the pairs that come closer than they should

The simulation is Machado, Oliveira and Fernandes (2009) at full severity, applied in linear RGB.
"""
import sys

import numpy as np
from PIL import Image, ImageDraw

# Machado 2009, severity 1.0.
MATRICES = {
    "deuteranopia": np.array([[0.367322, 0.860646, -0.227968],
                              [0.280085, 0.672501, 0.047413],
                              [-0.011820, 0.042940, 0.968881]]),
    "protanopia": np.array([[0.152286, 1.052583, -0.204868],
                            [0.114503, 0.786281, 0.099216],
                            [-0.003882, -0.048116, 1.051998]]),
}

# The colours that carry meaning, by group: the UI palette, then the pieces a player tells apart.
PALETTES = {
    "UI": ["#23303F", "#EFE7D3", "#E0A548", "#B9822F", "#6F9E98", "#4F7E78", "#3E5268"],
    "balls": ["#D9544D", "#4A7FC1", "#E8C040", "#5FA35F", "#8A62B4"],
    "lamp": ["#7DBA6A", "#3E5268"],
}


def to_linear(srgb):
    srgb = srgb / 255.0
    return np.where(srgb <= 0.04045, srgb / 12.92, ((srgb + 0.055) / 1.055) ** 2.4)


def to_srgb(linear):
    linear = np.clip(linear, 0, 1)
    srgb = np.where(linear <= 0.0031308, linear * 12.92, 1.055 * linear ** (1 / 2.4) - 0.055)
    return np.round(srgb * 255).astype(np.uint8)


def simulate(rgb, kind):
    """rgb: array (..., 3) of 0..255 values; returns the same shape as seen with `kind`."""
    return to_srgb(to_linear(rgb.astype(np.float64)) @ MATRICES[kind].T)


def to_lab(rgb):
    lin = to_linear(np.asarray(rgb, dtype=np.float64))
    xyz = lin @ np.array([[0.4124, 0.3576, 0.1805], [0.2126, 0.7152, 0.0722], [0.0193, 0.1192, 0.9505]]).T
    xyz = xyz / np.array([0.95047, 1.0, 1.08883])
    f = np.where(xyz > 216 / 24389, np.cbrt(xyz), (24389 / 27 * xyz + 16) / 116)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]), 200 * (f[..., 1] - f[..., 2])], axis=-1)


def hex_rgb(h):
    return np.array([int(h[i:i + 2], 16) for i in (1, 3, 5)])


def side_by_side(src, dst):
    img = Image.open(src).convert("RGB")
    rgb = np.asarray(img)
    panes = [rgb] + [simulate(rgb, kind) for kind in MATRICES]
    gap = 12
    h, w = rgb.shape[:2]
    out = Image.new("RGB", (w * 3 + gap * 2, h), (255, 255, 255))
    for i, pane in enumerate(panes):
        out.paste(Image.fromarray(pane), (i * (w + gap), 0))
    out.save(dst)


def palette(dst, close=10.0):
    size, gap = 60, 8
    rows = [(group, colour) for group, colours in PALETTES.items() for colour in colours]
    out = Image.new("RGB", (3 * (size + gap) + gap, len(rows) * (size + gap) + gap), (255, 255, 255))
    draw = ImageDraw.Draw(out)
    for r, (_, colour) in enumerate(rows):
        rgb = hex_rgb(colour)
        seen = [rgb] + [simulate(rgb, kind) for kind in MATRICES]
        for c, s in enumerate(seen):
            x, y = gap + c * (size + gap), gap + r * (size + gap)
            draw.rectangle([x, y, x + size, y + size], fill=tuple(int(v) for v in s))
    out.save(dst)
    # Pairs of a group that a deuteranope or protanope sees within `close` (CIE76 delta E).
    found = False
    for group, colours in PALETTES.items():
        for kind in MATRICES:
            lab = [to_lab(simulate(hex_rgb(c), kind)) for c in colours]
            for i in range(len(colours)):
                for j in range(i + 1, len(colours)):
                    d = float(np.linalg.norm(lab[i] - lab[j]))
                    if d < close:
                        found = True
                        print(f"{group}: {colours[i]} and {colours[j]} are {d:.1f} apart with {kind}")
    if not found:
        print(f"no pair of a group comes within {close} (CIE76) with either deficiency")


def main(argv):
    if len(argv) == 3 and argv[1] == "--palette":
        palette(argv[2])
    elif len(argv) == 3:
        side_by_side(argv[1], argv[2])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
