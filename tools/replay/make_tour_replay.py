#!/usr/bin/env python3
"""Writes the tour's replay: the sample's whole road as a new player meets
it, with a "shot" line at each moment worth looking at (tools/tour.sh plays
it and keeps the pictures).

The road is the story replay's (the steps and their waits of
make_story_replay.py and make_menu_replay.py, so the tour follows the story
when it changes): the main menu, a new player, the intro, the mode box, the
hall's lessons, the desk, the hint, the old keeper's word on the cold
lantern, the cupboard swung open, the pointer over the key, the key turned
in the dark, the lantern,
the hint on the library's door then, the library, the keeper, the
lamp room up the hatch with the map a player who chose no game mode sees,
the library's ways out with the pointer resting on them, the hall again
with its cupboard still open, the library again with its desk still
open, the diary, the pointer over the shelf's first thing, the mosaic with
a piece picked and
the pause window over it, the end cut-scene and its end texts, the win
notice, the Play sub-menu, the bonus chapter (its diary page and map), the
Play sub-menu again, Extras (the guide's pages on the pointer, on the hall
and on the key on the desk, concept art, wallpapers and the notice after a
size is clicked), Options, the credits and their page of thanks and last page,
the display mode's question, the player list, a second player's hall with
the lantern lit before the key is turned and the hint on the door then, and
the Quit question. A shot is taken a number of frames after the step before
it and moves no step, so the tour's clicks fall in the frames the story
replay's do.

Beside it goes a short play of the lessons the developer's words start
(tour-lessons.replay): a word is taken only with cheats on, which also cut
every charge to 3 s, so tools/tour.sh plays it apart, after the tour, and
the tour's own pictures keep the charges a player waits for.

    tools/replay/make_tour_replay.py [replay file]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_story_replay import (  # noqa: E402
    BONUS, BONUS_DIARY, CROSS, CURIOUS_HALL, CUT, DESK, DIFFICULTY, DOOR, FINAL, GO_ON, HALL_ITEMS, HINT_LESSON,
    KEEPER_BY_MARK, KEY, KNIFE, LESSONS, LIBRARY, LOCK, LOGO, HINT_BUTTON, NEW_PLAYER, ROOT, SCANCODE_RETURN,
    button_point, key_before_lantern, lantern, replay_lines, trigger_point)
from make_menu_replay import (  # noqa: E402
    DIALOG_RAISE, LAMP_ROOM_MAP, READING_DESK, SCANCODE_ESCAPE, SETTLE, dialog, diary, main_menu, panel)


def shot(name, after):
    """A picture `after` frames past the step before it."""
    return ("shot: " + name, after, "shot", name)


def before(name, step, lead=2):
    """A picture `lead` frames before `step` is taken, then the step."""
    what, wait, how, where = step
    return [shot(name, max(wait - lead, 0)), step]


def pointer_on(name, step, lead=12):
    """The pointer brought to rest where `step` clicks, `lead` frames
    before the click, and a picture of it there; the click keeps its
    frame."""
    what, wait, how, where = step
    return [("the pointer rests where the next click falls", wait - lead, "hover", where), shot(name, lead - 2),
            (what, lead, how, where)]


def charged_hint(name, wait, where):
    """The hint pressed once it has charged (`wait`: frames spent looking at
    `where` first; it charges in a minute of the room, not while a window,
    a dialog or a hidden-object list is up), and its picture."""
    return [
        ("the room is looked at while the hint charges", wait, "hover", where),
        ("the panel is brought up", 40, "hover", (952, 760)),
        ("the hint is pressed", 30, "click", HINT_BUTTON),
        shot(name, 30),
    ]


def hint_button_charging(half, eighty_five, ready):
    """The hint button looked at with the panel up as it charges (the waits:
    frames in the room before each look), then pressed once ready."""
    look = ("the room is looked at while the hint charges", 0, "hover", (512, 100))
    panel_up = ("the panel is brought up", 40, "hover", (952, 760))
    return [
        look[:1] + (half,) + look[2:], panel_up, shot("09e-hint-button-half-charged", 30),
        look[:1] + (eighty_five,) + look[2:], panel_up, shot("09f-hint-button-85-charged", 30),
        look[:1] + (ready,) + look[2:], panel_up, shot("09g-hint-button-ready", 25),
        ("the hint is pressed", 30, "click", HINT_BUTTON),
        shot("09h-hall-hint-on-the-lantern", 30),
    ]


# Frames in the hall before each look at the charging hint button (it
# charges a minute after the lesson's press, a casual player's time), and
# before the press that points at the library's door, a minute later.
HALF_CHARGED, EIGHTY_FIVE, READY, DOOR_CHARGE = 190, 375, 170, 1150
# Frames in the lamp room before the bonus chapter's two hints: its charge
# starts with the chapter and stands still while the keeper talks.
BONUS_KEEPER_CHARGE, BONUS_GHOST_CHARGE = 720, 1150


# The developer's command line: F1 opens it, the word is typed and Enter
# runs it, and F1 shuts it again, so that the next F1 opens it afresh.
SCANCODE_F1 = 58


def developer_word(word, wait):
    return [
        ("F1 opens the developer's command line", wait, "key", SCANCODE_F1),
        ("the word " + word + " is typed", 3, "text", word),
        ("Enter runs it", 2, "key", SCANCODE_RETURN),
        ("F1 shuts the command line", 3, "key", SCANCODE_F1),
    ]


# The display mode's question and the player list, from the main menu: a
# smaller screen size applied from the options (the question counts down
# over the title once the new size is set; Esc, pressed after its picture,
# brings the old size back), then Change player's list, left with Esc. A
# shot moves no step, so each Esc waits longer than the picture before it:
# an Esc before the question showed left it up, and Change player's click
# fell on it.
MENU_BOXES = [
    ("the options for another screen size", SETTLE + 10, "click", main_menu("B_options")),
    ("a smaller screen size", 25, "click", dialog("OptionsMenu.xml", "BLeft")),
    ("the smaller size is applied", 10, "click", dialog("OptionsMenu.xml", "BApply")),
    shot("31b-display-mode-question", 90),
    ("Esc brings the old size back", 100, "key", SCANCODE_ESCAPE),
    ("change player", 120, "click", main_menu("B_changePlayer")),
    shot("31c-player-list", 25),
    # A second player is made from the list and chosen: the main menu greets
    # a player who has never played.
    # After the list's picture: a shot moves no step, so a step that came
    # sooner would be taken before the picture.
    ("a new player", 30, "click", dialog("UserMenu.xml", "BCreate")),
    ("the second player's name", 30, "text", "Tove"),
    shot("31d-second-player-name-box", 3),
    ("Enter confirms the name", 5, "key", SCANCODE_RETURN),
    ("the list's second row is chosen", 30, "click", (512, 290 - DIALOG_RAISE + 45)),
    ("OK takes the chosen player", 3, "click", dialog("UserMenu.xml", "BOk")),
    shot("31e-main-menu-new-player", SETTLE),
]

# The second player plays the hall the story's way: the lessons, then the
# key found, the lantern lit and only then the key turned in the door's
# lock. Once the hint has charged (a minute after its lesson) it points at
# the library's door. The pause window's exit leads back to the main menu.
SECOND_PLAYER_HALL = [
    ("Play in the main menu", SETTLE + 10, "click", main_menu("B_play")),
    GO_ON[0],
    (NEW_PLAYER[2][0], 40) + NEW_PLAYER[2][2:],
] + DIFFICULTY + LESSONS + HALL_ITEMS + charged_hint("31f-hall-hint-door-lantern-first", 1100, (512, 100)) + [
    ("the pause window is opened from the panel", 60, "panel-click", panel("BMenu")),
    ("the pause window's exit leads to the main menu", 20, "click", dialog("EscMenu.xml", "BExit")),
]

# The keeper gone, the new player (who typed a name at the first Play, so
# has chosen no game mode) climbs the hatch to the lamp room, where the
# diary's map opens, looks at it, takes the hint, which points at the way
# down, and comes back down to the library, whose
# ways out are looked at with the pointer resting on them: the way back to
# the hall, then the hatch up. The reading desk is opened (its lid lifted,
# its drawer pulled out) and the way back taken to the hall, where the
# cupboard opened before stands open still, and the door leads to the
# library again, where the desk stands open still.
FIRST_MAP = LAMP_ROOM_MAP + [
    shot("12b-first-map-lamp-room", 30),
    ("the map is closed", 35, "click", button_point("Map.xml", "BClose")),
    # Nothing is left to do up here: once the hint has charged again (it
    # pointed at the hall's door just before the library, whose list holds
    # its charge back), it points at the way down.
] + charged_hint("12b2-lamp-room-hint-way-down", 1100, (512, 300)) + [
    ("the hatch leads down to the library", 60, "click", trigger_point("Back_4_tr.zorm", "T_HatchDown")),
    ("the library's way back is pointed at", 80, "hover", trigger_point("Back_2_tr.zorm", "T_DoorBack")),
    shot("12c-library-way-back", 20),
    ("the hatch up is pointed at", 25, "hover", trigger_point("Back_2_tr.zorm", "T_Hatch")),
    shot("12d-pointer-on-way-out", 10),
] + READING_DESK + [
    ("the way back to the hall is taken", 80, "click", trigger_point("Back_2_tr.zorm", "T_DoorBack")),
    shot("12e-hall-after-library-cupboard-open", 80),
    ("the door leads to the library again", 90, "click", trigger_point("Back_1_tr.zorm", "T_Door")),
    ("the pointer leaves the door", 80, "hover", (512, 100)),
    shot("12f-library-again-desk-open", 5),
]

# The guide's ">" and its contents button as the extras lay them out under
# a page of the guide (63 above their layout, opened from the main menu).
GUIDE_NEXT_PAGE = (602, 593)
GUIDE_CONTENTS = button_point("ExtrasMenu.xml", "BHome", 63)

# The win notice stands 8 above its layout, as every idle dialog of the
# menu frame does.
WIN_OK = dialog("WinMenu.xml", "BOk")

TOUR = (
    LOGO[:2] + before("01-main-menu", LOGO[2]) +
    [NEW_PLAYER[0], shot("02-new-player-name-box", 3)] +
    [NEW_PLAYER[1], shot("03-intro", 30), NEW_PLAYER[2]] +
    before("04-mode-box", DIFFICULTY[0]) +
    before("05-hall-lesson-desk", DESK[0]) +
    before("06-desk-close-up", KNIFE[0]) +
    before("07-you-found-window", KNIFE[1]) +
    before("07b-desk-lesson-panel", CUT[0], 4) +
    before("07c-desk-lesson-rope", CUT[1]) +
    before("07d-you-found-wick", CUT[2]) +
    CROSS +
    before("08-hall-lesson-hint", HINT_LESSON[0]) +
    [shot("09-hint", 15)] +
    # A curious player's first clicks in the hall, up to the cold lantern:
    # the old keeper's word in his bar, under the LIBRARY sign over its door.
    CURIOUS_HALL[:3] + [shot("09b-hall-keeper-word", 10)] +
    # The cupboard swings open (and is found open after the library).
    CURIOUS_HALL[4:] + [shot("09c-hall-cupboard-open", 40)] +
    # The key found after the wick, so second in the strip, is turned in
    # the lock while the lantern is still cold: the keeper says the door is
    # unlocked but dark beyond. Then the wick lights the lantern, and once
    # the hint has charged (a minute after its lesson) it points at the
    # library's door.
    # The key held over the door's boards: the keeper says which part of
    # the door takes it.
    # The pointer over the key is the hand that takes.
    pointer_on("09c1-pointer-takes-the-key", KEY[0]) + KEY[1:] + key_before_lantern(1)[:1] + [
        ("the key held is tried on the door's boards", 20, "click", (200, 420)),
        shot("09c2-key-held-on-the-door", 17),
    ] + [(key_before_lantern(1)[1][0], 40) + key_before_lantern(1)[1][2:]] + [
        shot("09d-key-turned-in-the-dark", 30)] +
    # While the hint charges after the lesson's press its button is grey,
    # half charged, then at 85 %, then lit once ready; pressed then, with the
    # wick in the panel, it points at the lantern.
    hint_button_charging(HALF_CHARGED, EIGHTY_FIVE, READY) +
    lantern(0) +
    [shot("10-lantern-lit", DOOR[0][1] - 2)] + charged_hint("10b-hall-hint-door-key-first", DOOR_CHARGE, (512, 100)) +
    # The library's arrival brings a new diary page: the Diary button's
    # flash shows.
    DOOR + [shot("10c-library-diary-new-page", 28)] +
    # The keeper is asked to talk by a click on the mark beside his head,
    # the pointer resting on it first.
    before("11-library", KEEPER_BY_MARK[0]) + KEEPER_BY_MARK[1:2] + [shot("11b-pointer-on-keepers-mark", 8)] +
    KEEPER_BY_MARK[2:4] + [shot("12-keeper", 2)] + KEEPER_BY_MARK[4:] + FIRST_MAP + [
        ("the diary is opened in the library", 20, "panel-click", panel("BDnevnik")),
        shot("13-diary", 30),
        ("the diary is closed", 40, "click", diary("BClose")),
    ] +
    # The pointer over the shelf's first thing, then the list.
    pointer_on("13b-pointer-on-a-shelf-thing", LIBRARY[0]) + LIBRARY[1:4] + [shot("14-library-list", 20)] +
    LIBRARY[4:] + [
        shot("15-mosaic", 78),
        ("the pause window is opened from the panel", 80, "panel-click", panel("BMenu")),
        shot("16-pause-window", 20),
        ("Esc goes on with the game", 30, "key", SCANCODE_ESCAPE),
    ] +
    # The lock's first click waits a little less: the pause took the frames.
    # The first piece is framed as picked before its place is clicked.
    [(LOCK[0][0], 20) + LOCK[0][2:], shot("16b-mosaic-piece-picked", 1)] + LOCK[1:2] +
    [shot("17-mosaic-pair-in-flight", 10)] + LOCK[2:] + [
        # The lock solved, its picture whole; then the end texts rise over
        # the end picture's lanterns.
        shot("17b-mosaic-finished", 32),
        shot("18-end-cut-scene-start", 200),
        shot("18b-end-texts-over-lanterns", 500),
        shot("19-end-cut-scene", 700),
    ] + before("19b-end-texts-the-end", FINAL[0]) + FINAL[1:] + [
        # The main menu's fly-in, then the notice slides in over the play menu.
        shot("20-win-notice", 130),
        ("the win notice is put away", 140, "click", WIN_OK),
        shot("21-play-menu-after-win", 20),
    ] + BONUS[:1] + [shot("22-bonus-chapter", 60)] + BONUS_DIARY[:1] + [shot("22b-bonus-diary", 70)] +
    BONUS_DIARY[1:3] + [shot("22c-bonus-map", 40)] + BONUS_DIARY[3:] +
    # The hint, charged, points at the keeper and says where he stands; once
    # he has talked and it has charged again, at the ghost light.
    charged_hint("22d-bonus-hint-on-the-keeper", BONUS_KEEPER_CHARGE, (512, 100)) +
    BONUS[1:3] + [shot("23-bonus-keeper", 5)] + BONUS[3:5] +
    charged_hint("23b-bonus-hint-on-the-ghost-light", BONUS_GHOST_CHARGE, (512, 100)) + BONUS[5:6] + [
        shot("24-bonus-ghost-caught", 10),
        shot("25-bonus-closing-tip", 60),
        # The pointer rests on the night scene, clear of the logo and the
        # buttons.
        ("the main menu is back after the bonus chapter", 200, "hover", (900, 720)),
        shot("26-main-menu-after-bonus", 5),
        ("Play in the main menu", 20, "click", main_menu("B_play")),
        shot("27-play-menu-bonus-open", 20),
        ("the play menu is closed", 25, "click", button_point("PlayMenu.xml", "B3")),
        ("the extras", SETTLE + 10, "click", main_menu("B_extras")),
        # The extras open on the guide's contents; its first chapter opens
        # on the hall's page.
        shot("28-extras-guide", 20),
        # The general tips open on the first page, what the pointer shows;
        # the contents lead back.
        ("the guide's general tips", 25, "click", button_point("ExtrasMenu.xml", "B_obshiePodskazki")),
        ("the pointer leaves the page's words", 10, "hover", (250, 520)),
        shot("28a-extras-guide-pointer-page", 10),
        ("the guide's contents", 25, "click", GUIDE_CONTENTS),
        ("the guide's chapter on the hall", 25, "click", button_point("ExtrasMenu.xml", "B_glava1")),
        shot("28b-extras-guide-hall-page", 20),
        # Its fourth page, the key on the desk, its fifth, the key in the
        # door's lock, and its eighth, the library's hatch up ("next page"
        # stands where the guide lays its page buttons, under its text).
        ("the guide's next page", 25, "click", GUIDE_NEXT_PAGE),
        shot("28b2-extras-guide-key-on-the-desk", 20),
        ("the guide's next page", 25, "click", GUIDE_NEXT_PAGE),
        shot("28c-extras-guide-key-in-the-lock", 20),
        ("the guide's next page", 25, "click", GUIDE_NEXT_PAGE),
        ("the guide's next page", 15, "click", GUIDE_NEXT_PAGE),
        ("the guide's next page", 15, "click", GUIDE_NEXT_PAGE),
        shot("28d-extras-guide-library-hatch", 20),
        ("the extras' concept art", 25, "click", button_point("ExtrasMenu.xml", "B1")),
        shot("29-extras-concept-art", 20),
        ("the extras' wallpapers", 25, "click", button_point("ExtrasMenu.xml", "B3")),
        shot("30-extras-wallpapers", 20),
        # A size clicked in full screen sets no wallpaper: the notice says
        # where one is set.
        ("a wallpaper's size", 25, "click", button_point("ExtrasMenu.xml", "L_wallpaper1_1024x768")),
        shot("30b-extras-wallpaper-notice", 20),
        ("the notice is put away", 25, "click", dialog("WallpaperOkMenu.xml", "BOk")),
        ("the extras are closed", 25, "click", button_point("ExtrasMenu.xml", "BClose")),
        ("the options from the main menu", SETTLE + 10, "click", main_menu("B_options")),
        shot("31-options", 20),
        # The options close and the credits open over the title.
        ("the credits from the options", 25, "click", dialog("OptionsMenu.xml", "BCredits")),
        shot("31a-credits", 40),
        # Their second page: the two columns of thanks and the line under them.
        ("the credits' next page", 45, "click", dialog("CreditsMenu.xml", "BPlus")),
        shot("31a2-credits-with-thanks", 10),
        # The last page: the lantern over the closing line.
        ("the credits' last page", 15, "click", dialog("CreditsMenu.xml", "BPlus")),
        shot("31a3-credits-lantern", 10),
        ("the credits are closed", 15, "click", dialog("CreditsMenu.xml", "BOk")),
    ] + MENU_BOXES + SECOND_PLAYER_HALL + [
        # After the main menu's fly-in.
        ("Quit", 166, "click", main_menu("B_quit")),
        shot("32-quit-question", 15),
        # Yes ends the game (a desktop's quit would only ask again).
        ("yes, leave", 20, "click", dialog("ExitMenu.xml", "BYes")),
    ])


# The lessons the developer's words start, played apart with cheats on: a
# new player answers the hall's lessons and goes up to the lamp room by the
# word "lamproom", where "diary" starts the diary's lesson. The diary
# opened, the map's lesson shows over it; once the map is shut, the
# morphing thing shows with its lesson, and a click catches it: a tip says
# so. Its pictures come after the tour's.
LESSON_TOUR = LOGO + NEW_PLAYER + DIFFICULTY + LESSONS + developer_word("lamproom", 40) + \
    developer_word("diary", 80) + [
        ("the diary is opened as its lesson asks", 30, "panel-click", panel("BDnevnik")),
        ("the diary's map is opened as its lesson asks", 30, "click", diary("BKarta")),
        ("the map is closed", 30, "click", button_point("Map.xml", "BClose")),
        ("the morphing thing's lesson is looked at", 90, "hover", (512, 110)),
    ] + before("33-lamp-room-lesson-ghost", ("the morphing thing is caught", 5, "click",
                                             trigger_point("Back_4_tr.zorm", "TMO_B4"))) + [
        shot("33b-lamp-room-lesson-ghost-caught", 20),
        ("the lamp room is looked at", 40, "hover", (512, 110)),
    ]


def write_replay(path, what, steps):
    lines = replay_lines(what, steps, 60)
    lines[1] = "# tools/replay/make_tour_replay.py (tools/tour.sh writes it afresh each run)."
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "tour", "tour.replay")
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    write_replay(path, "the sample's whole road with a picture at each moment", TOUR)
    write_replay(os.path.join(folder, "tour-lessons.replay"),
                 "the lessons the developer's words start, with a picture of each", LESSON_TOUR)


if __name__ == "__main__":
    main()
