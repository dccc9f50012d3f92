#!/usr/bin/env python3
"""Checks a screenshot of one of the screens around the board.

Usage: check_panels.py SHOT.png VIEW WxH@DPI [PLATFORM]
VIEW is start, settings, language, stats, reset, quit, pause, tuto, rateme or result; PLATFORM the
--platform of the run (desktop when left out). On a phone the virtual screen WxH is letterboxed in the
window; the canvas is 800 layout units wide (at least 1422 tall) around the screen's centre,
so every place below is in layout units from the canvas centre, y up, as the scene builds it.

Each check looks at a rectangle: the bottom menu's five round buttons show their yellow whole
and inside the picture; a panel's box shows its green; its title and labels show enough
light (or, on a yellow button, dark) text pixels to be read.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_board import read_png  # noqa: E402


def yellow(p):
    r, g, b = p
    return r >= b + 40 and g >= b + 20 and r >= g


def yellowish(p):
    """A button's yellow at any strength: full, faded or under a panel's dimming."""
    r, g, b = p
    return r >= b + 20 and g >= b + 20


def light(p):
    return min(p) >= 200


def dark(p):
    return max(p) <= 70


def green(p):
    r, g, b = p
    return g >= r + 15 and g >= b + 5


def main():
    path, view, screen = sys.argv[1], sys.argv[2], sys.argv[3]
    size = screen.split("@")[0]
    W, H = (float(v) for v in size.split("x"))
    width, height, rows = read_png(path)
    # On the desktop the window's screen is the window itself, and a wide one takes the wide
    # layout: bars and panels on a canvas 1600 units tall (never under 0.47 pixels a unit),
    # the board zoomed over it. A phone's screen is letterboxed in the window.
    follows = (sys.argv[4] if len(sys.argv) > 4 else "desktop") in ("desktop", "editor")
    if follows:
        W, H = float(width), float(height)
    s = min(width / W, height / H)
    ox, oy = (width - W * s) / 2, (height - H * s) / 2
    if follows and W > H:
        c = max(0.47, min(W / 800, H / 1600))
    else:
        c = min(W / 800, H / 1422)
    cw, ch = W / c, H / c

    def box(u, v, w, h):
        """Pixel rectangle of a layout rectangle centred at (u, v)."""
        x0 = ox + (W / 2 + (u - w / 2) * c) * s
        x1 = ox + (W / 2 + (u + w / 2) * c) * s
        y0 = oy + (H / 2 - (v + h / 2) * c) * s
        y1 = oy + (H / 2 - (v - h / 2) * c) * s
        return int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))

    failures = []

    def share(name, rect, test, low):
        x0, y0, x1, y1 = rect
        if x0 < 0 or y0 < 0 or x1 > width or y1 > height:
            failures.append("%s lies outside the picture: %s" % (name, rect))
            return
        pixels = [rows[y][x] for y in range(y0, y1) for x in range(x0, x1)]
        part = sum(1 for p in pixels if test(p)) / max(1, len(pixels))
        if part < low:
            failures.append("%s: %.1f %% of the pixels as expected, want %.1f %%"
                            % (name, part * 100, low * 100))

    def inside_box(w, h):
        """No text runs out of the panel's box: the dim strips beside it hold no light pixel."""
        for side in (-1, 1):
            share("beside the box (%s)" % ("left" if side < 0 else "right"),
                  box(side * (w / 2 + 12), 0, 16, h - 40), lambda p: not light(p), 1.0)

    # The bottom menu: five round buttons in the middle 800 units of the bar (the pause
    # hides it with the board, the result screen slides it away). Every other view lies on
    # the start screen, where New game, Hint and Undo are switched off and drawn faded.
    menu_w = min(cw, 800)

    def menu_button(slot):
        return box((slot + 0.5) * menu_w / 5 - menu_w / 2, -ch / 2 + 55, 96, 96)

    def tone(rect):
        """The mean brightness of the button's yellow pixels."""
        x0, y0, x1, y1 = rect
        levels = [max(rows[y][x]) for y in range(y0, y1) for x in range(x0, x1)
                  if yellowish(rows[y][x])]
        return sum(levels) / max(1, len(levels))

    if view not in ("pause", "result"):
        live_tone = tone(menu_button(1))
        for slot, name in enumerate(["NewGame", "Settings", "Stats", "Hint", "Undo"]):
            live = name in ("Settings", "Stats")
            share(name + "Button", menu_button(slot), yellow if live else yellowish, 0.25)
            if not live and tone(menu_button(slot)) > 0.7 * live_tone:
                failures.append("%sButton is switched off but drawn as bright as a live one"
                                % name)

    if view == "start":
        share("PlayButton", box(0, 55 - 180, 320, 110), yellow, 0.4)
        share("PlayButton caption", box(0, 55 - 180, 200, 60), dark, 0.04)
        share("title", box(0, 55 + 22, 400, 100), light, 0.04)
    elif view == "settings":
        half = 1300 / 2  # the box's half height: twelve rows of 92 under the title
        top = half - 24 - 90
        share("settings box", box(0, -half + 40, 600, 30), green, 0.5)
        share("settings title", box(0, half - 24 - 45, 400, 80), light, 0.03)
        captions = ["Sound", "Full screen", "Board", "Draw", "Scoring", "Only winnable deals",
                    "Still winnable?", "Left-handed", "Four-colour deck", "Deal", "Language",
                    "Statistics"]
        for i, caption in enumerate(captions):
            v = top - (i + 0.5) * 92
            share(caption + " caption", box(-163, v, 300, 60), light, 0.02)
        for i, control in [(1, "FullscreenButton"), (3, "DrawButton"), (4, "ScoringButton"),
                           (5, "WinnableDealsButton"), (6, "StillWinnableButton"),
                           (7, "LeftHandedButton"), (8, "FourColourButton"),
                           (9, "DealNumberButton"), (10, "LanguageButton"),
                           (11, "ResetModeStatsButton")]:
            v = top - (i + 0.5) * 92
            share(control, box(176, v, 300, 90), yellow, 0.35)
            share(control + " text", box(176, v, 240, 50), dark, 0.02)
        inside_box(700, 1300)
    elif view == "language":
        share("language box", box(0, -390, 600, 30), green, 0.5)
        share("language title", box(0, 348, 400, 80), light, 0.03)
        for i in range(11):
            u, v = (i % 2 - 0.5) * 326, 279 - (i // 2 + 0.5) * 112
            share("language row %d" % i, box(u, v, 310, 96), green, 0.3)
            share("language row %d name" % i, box(u, v, 240, 50), light, 0.02)
        inside_box(700, 834)
    elif view == "stats":
        share("statistics box", box(0, -440, 600, 40), green, 0.5)
        share("statistics title", box(0, 471, 400, 80), light, 0.03)
        for i in range(12):
            v = 294 - (i + 0.5) * 56
            share("caption %d" % i, box(-139, v, 280, 40), light, 0.01)
            share("value %d" % i, box(139, v, 280, 40), light, 0.0015)
        share("ResetStatsButton", box(0, -540 + 24 + 45, 240, 90), yellow, 0.35)
        inside_box(700, 1080)
    elif view == "reset":
        share("reset title", box(0, 151, 400, 80), light, 0.03)
        share("reset question", box(0, 30, 552, 100), light, 0.02)
        share("OkButton", box(-140, -131, 240, 90), yellow, 0.35)
        share("CancelButton", box(140, -131, 240, 90), yellow, 0.35)
    elif view == "result":
        share("result box", box(0, -355, 600, 20), green, 0.5)
        share("result title", box(-40, 311, 400, 80), light, 0.03)
        share("total score caption", box(0, 170, 200, 50), light, 0.02)
        share("total score", box(0, 95, 360, 90), yellow, 0.1)
        for i, caption in enumerate(["Base score", "Time bonus", "Move bonus"]):
            v = -10 - i * 64
            share(caption + " caption", box(-150, v, 250, 44), light, 0.01)
            share(caption + " value", box(200, v, 150, 44), light, 0.01)
        share("ContinueButton", box(0, -291, 240, 90), yellow, 0.35)
        share("ContinueButton text", box(0, -291, 200, 50), dark, 0.03)
    elif view == "quit":
        share("quit title", box(0, 151, 400, 80), light, 0.03)
        share("quit question", box(0, 30, 552, 100), light, 0.02)
        share("QuitOkButton", box(-140, -131, 240, 90), yellow, 0.35)
        share("QuitOkButton caption", box(-140, -131, 160, 50), dark, 0.02)
        share("CancelButton", box(140, -131, 240, 90), yellow, 0.35)
        inside_box(600, 440)
    elif view == "pause":
        share("pause title", box(0, 151, 400, 80), light, 0.03)
        share("pause message", box(0, 30, 552, 100), light, 0.02)
        share("UnpauseButton", box(0, -131, 240, 90), yellow, 0.35)
        # The board behind the pause is all but hidden, cards included.
        share("hidden board", box(0, -420, 700, 200), dark, 0.97)
    elif view == "tuto":
        share("tutorial box", box(0, -250, 600, 40), green, 0.5)
        share("tutorial title", box(0, 341, 400, 80), light, 0.03)
        share("first page's cards", box(0, 110, 480, 100), light, 0.3)
        share("first page's text", box(0, -170, 600, 120), light, 0.01)
        share("NextPageButton", box(278, -338, 96, 96), yellow, 0.25)
        share("page counter", box(0, -338, 200, 60), light, 0.01)
        inside_box(700, 820)
    elif view == "rateme":
        share("PlayButton", box(0, 55 - 180, 320, 110), yellow, 0.4)
        # Along the foot of the start screen, 10 units above the bottom menu.
        v = -ch / 2 + 110 + 10 + 55
        share("rate-me box", box(-112, v - 46, 400, 10), green, 0.5)
        share("rate-me text", box(-112, v, 400, 80), light, 0.02)
        share("RateButton", box(236, v, 200, 90), yellow, 0.35)
        share("RateButton caption", box(236, v, 120, 50), dark, 0.03)
    else:
        failures.append("unknown view " + view)

    for f in failures:
        print("check_panels %s %s:" % (view, screen), f)
    if not failures:
        print("check_panels: %s on %s looks finished (%dx%d)" % (view, screen, width, height))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
