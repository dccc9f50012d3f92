#!/usr/bin/env python3
"""Checks that a screenshot of the window shows the simulated banner: a grey strip across
the top whose height is the banner's share of the virtual screen, with the game below it.

Usage: check_banner.py SHOT.png BANNER_PIXELS SCREEN_HEIGHT   exit 0 when it does
"""
import sys

from check_board import read_png

GREY = (0x9E, 0x9E, 0x9E)


def is_grey(rgb):
    return all(abs(c - g) <= 6 for c, g in zip(rgb, GREY))


def main():
    width, height, rows = read_png(sys.argv[1])
    band = int(sys.argv[2]) * height / int(sys.argv[3])
    xs = [width * k // 8 for k in range(1, 8)]
    inside = [y for y in range(1, int(band * 0.9))]
    below = int(band * 1.3) + 2
    grey_inside = all(is_grey(rows[y][x]) for y in inside for x in xs)
    grey_below = sum(is_grey(rows[below][x]) for x in xs)
    print("banner band %.1f px of %d: grey inside %s, grey below %d of %d"
          % (band, height, grey_inside, grey_below, len(xs)))
    return 0 if grey_inside and grey_below == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
