#!/usr/bin/env python3
"""The window as a desktop player meets it, under the virtual X server the caller started:

  layouts   the board dealt at 1600x900 (wide), 900x1600 (tall) and full screen (F11 from a
            portrait window), each screenshot read by check_board.py;
  drag      a card dragged, the window resized under it in mid-drag, the drag ended: the
            card lands as it would have;
  keyboard  a game won with the keyboard alone: real key presses (XTest, through xdotool)
            into the window's own event queue, read back from the driver's state lines.

Usage: window_play.py UPTURN_BINARY WORK_FOLDER {layouts|drag|keyboard}
The caller exports DISPLAY, a 1920x1080 screen, and TALL_DISPLAY, one at least 1000x1700.
"""
import collections
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
RANKS = ["Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
         "Jack", "Queen", "King"]


class Session:
    """The game on a pipe: the window (`--script /dev/stdin`, on real frames) or headless."""

    def __init__(self, binary, args, display=None, headless=False):
        env = dict(os.environ)
        if display:
            env["DISPLAY"] = display
        command = [binary] + (["--headless"] if headless else []) + args
        if not headless:
            command += ["--script", "/dev/stdin"]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, bufsize=1, env=env)
        self.errors = []

    def ask(self, commands):
        """Sends the commands and a `state`; the state line."""
        self.process.stdin.write(commands + "\nstate\n")
        self.process.stdin.flush()
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the game ended: " + self.process.stderr.read()[-2000:])
            state = json.loads(line)
            if "error" in state:
                self.errors.append(state["error"])
                continue
            return state

    def finish(self):
        self.process.stdin.close()
        status = self.process.wait(timeout=60)
        return status


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def settled(state):
    queue = state["queue"]
    return (not state["moving"] and queue["status"] == "none" and not queue["waiting"]
            and not queue["cardsInMove"] and not state["boardLocked"])


def settle(session, state):
    for _ in range(50):
        if settled(state) and state["scene"] == "Game":
            return state
        state = session.ask("wait 0.2")
    fail("the board did not come to rest: %s" % json.dumps(state["queue"]))


# --- the rules, from the state line's card names ----------------------------------------------

def parse(card_id):
    suit, rank = card_id.split("_")
    return suit, RANKS.index(rank) + 1


def red(suit):
    return suit in ("diamonds", "hearts")


def fits_tableau(card, pile):
    if not pile:
        return parse(card["id"])[1] == 13
    top = pile[-1]
    if not top["up"]:
        return False
    (s, r), (ts, tr) = parse(card["id"]), parse(top["id"])
    return red(s) != red(ts) and tr == r + 1


def fits_foundation(card, pile):
    s, r = parse(card["id"])
    if not pile:
        return r == 1
    ts, tr = parse(pile[-1]["id"])
    return ts == s and tr == r - 1


def face_up(pile):
    n = 0
    for card in reversed(pile):
        if not card["up"]:
            break
        n += 1
    return n


# --- the keyboard player --------------------------------------------------------------------
# A place the focus can take: (row, column, depth), as the game's keyboard play has it: row 0
# the top row (foundations 0-3, the waste 5, the stock 6), row 1 the tableaus, depth the face-up
# cards counted down from a tableau's top card.

def walk(place, key, holding, faces):
    row, column, depth = place
    if key in ("Left", "Right"):
        step = 6 if key == "Left" else 1
        column = (column + step) % 7
        while row == 0 and column == 4:
            column = (column + step) % 7
        depth = 0
    elif key == "Up":
        if row == 1 and not holding and depth + 1 < faces[column]:
            depth += 1
        elif row == 1:
            row, depth = 0, 0
            if column == 4:
                column = 5
    elif key == "Down":
        if row == 1 and depth > 0:
            depth -= 1
        elif row == 0:
            row = 1
    return (row, column, depth)


def keys_to(start, goal, holding, faces):
    """The fewest arrow presses from one place to another."""
    seen = {start: []}
    todo = collections.deque([start])
    while todo:
        place = todo.popleft()
        if place == goal:
            return seen[place]
        for key in ("Left", "Right", "Up", "Down"):
            nxt = walk(place, key, holding, faces)
            if nxt not in seen:
                seen[nxt] = seen[place] + [key]
                todo.append(nxt)
    raise RuntimeError("no way from %s to %s" % (start, goal))


def place_of(pile_name):
    if pile_name.startswith("Tableau"):
        return (1, int(pile_name[-1]))
    if pile_name.startswith("Foundation"):
        return (0, int(pile_name[-1]))
    return (0, 5 if pile_name == "Waste" else 6)


class KeyboardPlayer:
    """Greedy: a card up to a foundation, a face-up run whose move turns a card or empties a
    pile, the waste's card where it fits, else the stock; the autocomplete offer is taken."""

    def __init__(self):
        self.stock_turns = 0

    def decide(self, state):
        """A move (source pile, depth, destination pile), "stock", or None to give up."""
        piles = state["piles"]
        tableaus = ["Tableau%d" % i for i in range(7)]
        foundations = ["Foundation%d" % i for i in range(4)]
        sources = [("Waste", piles["Waste"])] + [(t, piles[t]) for t in tableaus]
        for name, pile in sources:
            if pile and pile[-1]["up"]:
                for f in foundations:
                    if fits_foundation(pile[-1], piles[f]):
                        return (name, 0, f)
        for name in tableaus:
            pile = piles[name]
            run = face_up(pile)
            if not run:
                continue
            bottom = pile[len(pile) - run]
            for target in tableaus:
                # A King that heads its pile already would only change places.
                if target == name or (not piles[target] and len(pile) == run):
                    continue
                if fits_tableau(bottom, piles[target]):
                    return (name, run - 1, target)
        if piles["Waste"]:
            for target in tableaus:
                if fits_tableau(piles["Waste"][-1], piles[target]):
                    return ("Waste", 0, target)
        self.stock_turns += 1
        if self.stock_turns > 2 * (len(piles["Stock"]) + len(piles["Waste"])) + 4:
            return None
        return "stock" if piles["Stock"] or piles["Waste"] else None

    def played(self):
        self.stock_turns = 0


class Keys:
    """Key presses into the game: xdotool into the window, or the driver's `key` headless."""

    def __init__(self, session, window=None):
        self.session = session
        self.window = window
        if window:
            subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)

    def press(self, key, frames=3):
        if self.window:
            subprocess.run(["xdotool", "key", key], check=True)
            return self.session.ask("frames %d" % frames)
        return self.session.ask("key %s\nframes %d" % (key.lower().replace("return", "enter"),
                                                       frames))


def focus_place(state):
    f = state["keyboardFocus"]
    return (f["row"], f["column"], f["depth"])


def tab_to(keys, state, control):
    """Tab until the keyboard's focus is on the control; the state line then."""
    for _ in range(12):
        if state["keyboardFocus"]["control"] == control:
            return state
        state = keys.press("Tab")
    fail("Tab never reached " + control)


def play_by_keyboard(session, keys, state, max_moves=400):
    player = KeyboardPlayer()
    for _ in range(max_moves):
        state = settle(session, state)
        if state["isGameWon"]:
            return state
        if state["autocompleteOffer"]:
            state = tab_to(keys, state, "AutocompleteButton")
            state = keys.press("Return")
            for _ in range(60):
                state = session.ask("wait 0.5")
                if state["isGameWon"]:
                    return state
            fail("autocomplete did not finish the game")
        move = player.decide(state)
        if move is None:
            return state
        faces = [face_up(state["piles"]["Tableau%d" % i]) for i in range(7)]
        if move == "stock":
            goal = (0, 6, 0)
            for key in keys_to(focus_place(state), goal, False, faces):
                state = keys.press(key)
            state = keys.press("space", 4)
            continue
        source, depth, target = move
        row, column = place_of(source)
        for key in keys_to(focus_place(state), (row, column, depth), False, faces):
            state = keys.press(key)
        state = keys.press("space", 4)
        if not state["keyboardFocus"]["holding"]:
            fail("Space did not pick up %s: %s" % (source, state["keyboardFocus"]))
        row, column = place_of(target)
        for key in keys_to(focus_place(state), (row, column, 0), True, faces):
            state = keys.press(key)
        before = state["moves"]
        state = keys.press("space", 4)
        state = settle(session, state)
        if state["moves"] != before + 1:
            fail("the move %s -> %s was not made" % (source, target))
        player.played()
    return state


def winning_deal(binary, work):
    """The first deal the keyboard player wins, found headless with the driver's keys."""
    for deal in range(1, 60):
        session = Session(binary, ["--skip-splash", "--deal", str(deal), "--prefs",
                                   os.path.join(work, "search%d" % deal)], headless=True)
        state = session.ask("tap PlayButton\nwait 2.5")
        state = play_by_keyboard(session, Keys(session), state)
        session.finish()
        if state["isGameWon"]:
            return deal
    fail("the keyboard player won none of the first deals")


# --- the checks -----------------------------------------------------------------------------

def window_id():
    for _ in range(50):
        found = subprocess.run(["xdotool", "search", "--name", "^Upturn$"], capture_output=True,
                               text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    fail("the window was not found")


def check_shot(shot, state_line, what):
    state_file = shot + ".state"
    with open(state_file, "w") as f:
        f.write(json.dumps(state_line) + "\n")
    if subprocess.run([sys.executable, os.path.join(HERE, "check_board.py"), shot,
                       state_file]).returncode != 0:
        fail("%s: the screenshot does not show the dealt board (kept at %s)" % (what, shot))


def layouts(binary, work, display):
    runs = [("wide", "1600x900@96", "", display, (1600, 900)),
            ("tall", "900x1600@96", "", os.environ["TALL_DISPLAY"], (900, 1600)),
            ("full screen", "1080x1920@96", "key f11\nwait 1\n", display, (1920, 1080))]
    for what, screen, extra, screen_display, size in runs:
        shot = os.path.join(work, what.replace(" ", "_") + ".png")
        session = Session(binary, ["--skip-splash", "--seed", "1", "--screen", screen, "--prefs",
                                   os.path.join(work, "prefs_" + what.replace(" ", "_")),
                                   "--screenshot", shot], display=screen_display)
        # On a slow build the deal may take longer than the wait: the shot is of the board at rest.
        state = settle(session, session.ask("tap PlayButton\nwait 3\n" + extra))
        if session.finish() != 0 or session.errors:
            fail("%s: the run failed %s" % (what, session.errors))
        got = (state["screen"]["width"], state["screen"]["height"])
        expected = "portrait" if size[0] < size[1] else "wide"
        if got != size or state["screen"]["layout"] != expected:
            fail("%s: the screen is %s, %s; expected %s, %s"
                 % (what, got, state["screen"]["layout"], size, expected))
        check_shot(shot, state, what)
        print("%s: %dx%d, %s layout, the dealt board on the screenshot"
              % (what, size[0], size[1], expected))


def drag(binary, work, display):
    shot = os.path.join(work, "drag.png")
    # A phone-shaped window, made wide under the drag.
    session = Session(binary, ["--skip-splash", "--seed", "1", "--screen", "1080x1920@96",
                               "--prefs", os.path.join(work, "prefs_drag"), "--screenshot", shot],
                      display=display)
    state = settle(session, session.ask("tap PlayButton\nwait 3"))
    piles = state["piles"]
    move = next(((s, t) for s in ("Tableau%d" % i for i in range(7))
                 for t in ("Tableau%d" % i for i in range(7))
                 if s != t and piles[s] and fits_tableau(piles[s][-1], piles[t])), None)
    if not move:
        fail("the deal has no move from one tableau's top card to another")
    source, target = move
    card = piles[source][-1]["id"]
    tops = state["screen"]["tops"]
    start, end = tops[source], tops[target]
    half = [(a + b) / 2 for a, b in zip(start, end)]
    steps = "".join("move %.1f %.1f\n" % (start[0] + (half[0] - start[0]) * k / 4,
                                          start[1] + (half[1] - start[1]) * k / 4)
                    for k in range(1, 5))
    state = session.ask("press %.1f %.1f\n%sresize 1600 900" % (start[0], start[1], steps))
    if state["screen"]["layout"] != "wide" or card not in state["moving"]:
        fail("mid-drag: layout %s, moving %s" % (state["screen"]["layout"], state["moving"]))
    end = state["screen"]["tops"][target]
    state = session.ask("move %.1f %.1f\nmove %.1f %.1f\nrelease %.1f %.1f\nwait 1"
                        % ((half[0] + end[0]) / 2, (half[1] + end[1]) / 2, end[0], end[1],
                           end[0], end[1]))
    if session.finish() != 0 or session.errors:
        fail("drag: the run failed %s" % session.errors)
    landed = [c["id"] for c in state["piles"][target]]
    if landed[-1:] != [card] or state["moves"] != 1 or state["moving"]:
        fail("drag: %s did not land on %s (%s, moves %d)" % (card, target, landed,
                                                              state["moves"]))
    print("drag: %s onto %s, the window made 1600x900 in mid-drag" % (card, target))


def keyboard(binary, work, display):
    deal = winning_deal(binary, work)
    session = Session(binary, ["--skip-splash", "--deal", str(deal), "--screen", "1600x900@96",
                               "--prefs", os.path.join(work, "prefs_keys")],
                      display=display)
    state = session.ask("wait 0.5")
    keys = Keys(session, window_id())
    # Play, by the keyboard too: Tab to the start panel's button and Enter.
    state = tab_to(keys, state, "PlayButton")
    state = keys.press("Return")
    state = session.ask("wait 2.5")
    state = play_by_keyboard(session, keys, state)
    if session.finish() != 0:
        fail("keyboard: the run failed")
    if not state["isGameWon"]:
        fail("keyboard: deal %d was not won in the window" % deal)
    print("keyboard: deal %d won with the keyboard alone, %d moves" % (deal, state["moves"]))


def main():
    binary, work, part = sys.argv[1], sys.argv[2], sys.argv[3]
    display = os.environ["DISPLAY"]
    {"layouts": layouts, "drag": drag, "keyboard": keyboard}[part](binary, work, display)


if __name__ == "__main__":
    main()
