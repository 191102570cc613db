#!/usr/bin/env python3
"""Writes the sample story's replays (tests/fixtures/story/*.replay) and the
shorter plays the GL suite watches (tests/fixtures/playgl/*.replay).

Each step of the story is a click on a named thing: a trigger shape of a
scene's model file, a button of an interface form, or a fixed point. Its
window point is worked out from the data itself (the window is 1024 x 768,
the virtual screen's own size, so a virtual point is a window point; a scene
point x, z lies under the virtual point x + 512, 384 - z), so the replay
follows the art when it moves. Each step waits a number of frames after the
one before, long enough for the story's fades and flights at the replay's
frame time. Run it again whenever the story or its art changes:

    tools/replay/make_story_replay.py [story folder [playgl folder]]
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GAME = os.path.join(ROOT, "Game")
# The main loop counts at most 0.05 s a frame.
FRAME_TIME = 0.05
SEED = 7
SCANCODE_RETURN = 40
PANEL_EDGE_Y = 760


def trigger_point(model_file, name, raise_by=0):
    """The middle of a trigger shape's bounding box, as a window point
    (raise_by: how far up the scene the shape's model stands)."""
    path = os.path.join(GAME, "Data", "Models", model_file)
    xs, zs, inside = [], [], False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("o ") or line.startswith("g "):
                inside = line.split()[1] == name
            elif inside and line.startswith("v "):
                _, x, _, z = line.split()[:4]
                xs.append(float(x))
                zs.append(float(z))
    if not xs:
        sys.exit("no trigger shape %s in %s" % (name, model_file))
    x = (min(xs) + max(xs)) / 2
    z = (min(zs) + max(zs)) / 2
    return round(x + 512), round(384 - z - raise_by)


# An open close-up stands 50 above the scene's middle.
CLOSE_UP_RAISE = 50


def button_point(form_file, name, raise_by=0):
    """The middle of a form's button, as a window point (raise_by: how far
    above its layout the open form stands)."""
    path = os.path.join(GAME, "Data", "Interface", form_file)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r'<\w+\s+Name="%s"([^>]*)>' % re.escape(name), text)
    if not m:
        sys.exit("no button %s in %s" % (name, form_file))
    attrs = dict(re.findall(r'(\w+)="([^"]*)"', m.group(1)))
    return (round(float(attrs["X"]) + float(attrs["Width"]) / 2),
            round(float(attrs["Y"]) + float(attrs["Height"]) / 2) - raise_by)


def panel_slot(place):
    """A place of the game panel's item strip, as a window point: the strip
    starts at scene point (-236, -341) and steps 79 across."""
    return round(-236 + 79 * place + 512), round(384 + 341)


# The story, step by step: (what the player does, frames after the step
# before, how, where). "click" presses and releases the left button at the
# point the frame after moving there; "panel-click" waits for the panel;
# "shot" keeps the frame drawn then as the picture named `where` and moves
# no step after it (the tour's pictures, tools/make_tour_replay.py).
LOGO = [
    ("the logo's first slide is clicked away", 4, "click", (520, 390)),
    ("the logo's second slide is clicked away", 10, "click", (530, 400)),
    # The title scene's panel has risen 250 after its fly-in.
    ("Play in the main menu", 166, "click", button_point("MainMenu.xml", "B_play", 250)),
]
# A known player's Play asks which story to play.
GO_ON = [
    ("the story is chosen in the play menu", 30, "click", button_point("PlayMenu.xml", "B1")),
]
NEW_PLAYER = [
    ("the new player's name", 33, "text", "Mira"),
    ("Enter confirms the name", 5, "key", SCANCODE_RETURN),
    ("the intro cut-scene is skipped", 40, "click", button_point("RolikInterfaceMenu.xml", "BSkip")),
]
# Three seconds into the hall a new player is asked for the difficulty; the
# box stands 8 above its layout.
DIFFICULTY = [
    ("casual is chosen in the difficulty box", 110, "click", button_point("SelectDifficultyMenu.xml", "BCasual", 8)),
]
# The GL plays choose expert: its hidden-object hint charges in 60 s, the
# time the library plays wait for.
DIFFICULTY_EXPERT = [
    ("expert is chosen in the difficulty box", 110, "click", button_point("SelectDifficultyMenu.xml", "BExpert", 8)),
]
# Three seconds into the hall every new player is shown the first lesson,
# the desk, which holds every other click back until the desk is opened.
# With tutorial hints on (casual), once the knife is found the close-up's
# lesson asks for it on the rope; once the rope is cut and the close-up
# shut, the hint button's lesson waits for the button. After that the hall
# plays freely.
DESK = [
    ("the desk's close-up is opened", 60, "click", trigger_point("Back_1_tr.zorm", "TR_B1R4")),
]
KNIFE = [
    ("the knife is found in the close-up", 60, "click",
     trigger_point("Back_1_reg_4_tr.zorm", "TF_B1Noj", CLOSE_UP_RAISE)),
    ("the knife's window is put away", 30, "click", button_point("PredmetMenu.xml", "BOk", 100)),
]
# The knife, the strip's only thing then, cuts the rope, which frees the
# wick.
CUT = [
    ("the knife is taken from the panel", 30, "panel-click", panel_slot(0)),
    ("the knife cuts the rope", 20, "click", trigger_point("Back_1_reg_4_tr.zorm", "TFP_B1Noj", CLOSE_UP_RAISE)),
    ("the wick's window is put away", 30, "click", button_point("PredmetMenu.xml", "BOk", 100)),
]
HINT_LESSON = [
    ("the hint button is pressed as its lesson asks", 30, "panel-click", button_point("GamePanel.xml", "BHint")),
]
CROSS = [
    ("the close-up is closed by its cross", 30, "click",
     trigger_point("Back_1_reg_4_tr.zorm", "T_Krestik", CLOSE_UP_RAISE)),
]


KEY = [
    ("the key is found in the hall", 60, "click", trigger_point("Back_1_tr.zorm", "T_Key")),
    # The found-item window stands 100 pixels above its layout.
    ("the key's window is put away", 30, "click", button_point("PredmetMenu.xml", "BOk", 100)),
]


def lantern(wick_slot):
    """The wick from the strip (wick_slot: its place there) lights the
    lantern."""
    return [
        ("the wick is taken from the panel", 30, "panel-click", panel_slot(wick_slot)),
        ("the wick lights the lantern", 20, "click", trigger_point("Back_1_tr.zorm", "T_Lantern")),
    ]


# The key, the wick cut free in the desk (the strip's first place) on the
# lantern, the key (then the strip's first place) on the door's lock.
HALL_ITEMS = KEY + lantern(0) + [
    ("the key is taken from the panel", 40, "panel-click", panel_slot(0)),
    ("the key unlocks the door", 20, "click", trigger_point("Back_1_tr.zorm", "T_DoorLock")),
]


def key_before_lantern(key_slot):
    """The key (key_slot: its place in the strip) turned in the door's lock
    while the lantern is still cold: the door stays shut on the dark, and
    the keeper says why; the line is read before the next step."""
    return [
        ("the key is taken from the panel", 40, "panel-click", panel_slot(key_slot)),
        ("the key unlocks the door before the lantern is lit", 20, "click",
         trigger_point("Back_1_tr.zorm", "T_DoorLock")),
        ("the keeper's word on the dark beyond is read", 40, "hover", (512, 100)),
    ]


DOOR = [
    ("the door leads to the library", 60, "click", trigger_point("Back_1_tr.zorm", "T_Door")),
]
LESSONS = DESK + KNIFE + CUT + CROSS + HINT_LESSON
HALL = LESSONS + HALL_ITEMS + DOOR
# In the library the old keeper waits to talk: he is clicked, his first
# line is skipped with a click on the room, and his second runs to its end
# (3.4 s after the skip) before the shelf is searched.
KEEPER = [
    ("the keeper is asked to talk", 40, "click", trigger_point("Back_2_tr.zorm", "T_Keeper")),
    ("the keeper's first line is looked at", 25, "hover", (512, 100)),
    ("the keeper's first line is skipped", 5, "click", (512, 100)),
    ("the keeper's second line is looked at", 20, "hover", (512, 110)),
    ("the keeper has gone", 60, "hover", (512, 100)),
]
# Or the keeper is asked by a click on the mark beside his head while he
# waits (the middle of its picture, S_KeeperTalk of the library's model),
# the pointer brought over him (his picture's middle) and then over the
# mark a moment before.
KEEPER_MARK = trigger_point("Back_2.zorm", "S_KeeperTalk")
KEEPER_BY_MARK = [
    ("the keeper himself is pointed at", 40, "hover", trigger_point("Back_2.zorm", "S_Keeper")),
    ("the keeper's mark beside his head is pointed at", 10, "hover", KEEPER_MARK),
    ("the keeper is asked to talk by a click on his mark", 10, "click", KEEPER_MARK),
] + KEEPER[1:]
# Before the keeper has talked, the player climbs to the lamp room and
# clicks its bare floor where the bonus chapter's keeper stands hidden (a
# click task of another chapter there must not take the library keeper's),
# then comes back down to the keeper, who still waits.
LAMP_ROOM_GUEST = [
    ("the hatch leads up to the lamp room", 60, "click", trigger_point("Back_2_tr.zorm", "T_Hatch")),
    ("the lamp room's bare floor where the bonus chapter's keeper stands hidden is clicked", 80, "click",
     trigger_point("Back_4_tr.zorm", "T_Keeper")),
    ("the hatch leads down to the library", 40, "click", trigger_point("Back_4_tr.zorm", "T_HatchDown")),
    ("the library is looked at again", 40, "hover", (512, 100)),
]
LIBRARY = [
    ("the shelf's hidden object %d is found" % n, 40 if n == 1 else 15, "click",
     trigger_point("Back_2_tr.zorm", "T_Hog_%02d" % n)) for n in range(1, 10)
]
# The shelf holds nine things and its list eight rows: the compass, the
# ninth, waits off the list. A player who clicks it first finds it still on
# the shelf once a row has come free for it.
COMPASS_FIRST = [
    ("the compass, not on the list yet, is clicked", 40, "click", trigger_point("Back_2_tr.zorm", "T_Hog_09")),
]
# The last door's lock: the mosaic scrambled by its start layout (piece i
# starts in cell MOSAIC_START[i]; its own cell is cell i), solved by
# selection: for each cell in turn, the piece that belongs there is clicked,
# then the piece lying there, and the two fly to each other's cell. A swap
# that moves a piece the last one set flying waits for it to land (a flight
# takes at most 1.6 s).
MOSAIC_START = (8, 7, 5, 2, 1, 9, 3, 4, 0, 6, 11, 15, 14, 16, 22, 24, 19, 20, 17, 21, 23, 18, 12, 10, 13)
MOSAIC_LANDING = 34


def mosaic_cell_point(cell):
    return trigger_point("Back_4_MG3_tr.zorm", "TK_%02d" % (cell + 1))


def mosaic_solution(first_wait):
    steps, at = [], list(MOSAIC_START)  # at[piece] = cell
    landing = {}  # cell: frames from the first click until its piece lands
    frame, wait = 0, first_wait
    for cell in range(25):
        if at[cell] == cell:
            continue
        other = at.index(cell)
        frame += wait
        ready = max(landing.get(at[cell], 0), landing.get(cell, 0))
        if ready > frame:
            wait += ready - frame
            frame = ready
        steps.append(("the lock's piece %d is taken" % (cell + 1), wait, "click", mosaic_cell_point(at[cell])))
        steps.append(("it changes places with piece %d" % (other + 1), 3, "click", mosaic_cell_point(cell)))
        frame += 2 + 3 + 2
        landing[at[cell]] = landing[cell] = frame + MOSAIC_LANDING
        at[other], at[cell] = at[cell], cell
        wait = 3
    return steps


# The shelf's list done, the lock comes up a little after the last find.
LOCK = mosaic_solution(80)
# Or the lock is left to the panel's skip button, which charges in 120 s
# for a player who chose a difficulty.
LOCK_SKIPPED = [
    ("the skip button is pressed once it has charged", 80 + 2400 + 40, "click", button_point("GamePanel.xml", "BSkip")),
]

# The bonus chapter, for a player who has finished the story: chosen in the
# play menu, it opens in the lamp room on a last night. The keeper talks (his first
# line is skipped with a click on the room), then the ghost light is caught;
# a little after, the chapter ends and the main menu comes back.
BONUS = [
    ("the bonus chapter is chosen in the play menu", 30, "click", button_point("PlayMenu.xml", "B2")),
    ("the keeper is asked to talk", 90, "click", trigger_point("Back_4_tr.zorm", "T_Keeper")),
    ("the keeper's first line is looked at", 30, "hover", (512, 100)),
    ("the keeper's first line is skipped", 10, "click", (512, 100)),
    ("the keeper's second line is looked at", 20, "hover", (512, 110)),
    ("the ghost light is caught", 100, "click", trigger_point("Back_4_tr.zorm", "T_Ghost")),
    ("the morph is looked at", 15, "hover", (512, 100)),
]
# The bonus chapter's own page in the diary and its own map, looked at on
# arrival once the page's notebook (5 s) has closed; the map's close button
# shuts the diary too.
BONUS_DIARY = [
    ("the diary is opened in the bonus chapter", 330, "panel-click", button_point("GamePanel.xml", "BDnevnik")),
    ("the bonus chapter's page is looked at", 70, "hover", (512, 100)),
    ("the diary's map is opened", 10, "click", button_point("Dnevnik.xml", "BKarta")),
    ("the bonus chapter's map is looked at", 40, "hover", (512, 100)),
    ("the map and the diary are closed", 10, "click", button_point("Map.xml", "BClose")),
]
FINAL = [
    # The end texts take a click only after 48.3 s; the click fades them
    # out and the main menu comes back. They begin about 2 s after the
    # lock's last exchange.
    ("the final cut-scene is clicked away", 1040, "click", (512, 384)),
]

# The GL plays look at the panel between the story's clicks: "hover" only
# moves the mouse (to the screen's bottom edge the panel rises to).
LOOK_AT_STRIP = (400, PANEL_EDGE_Y)
# An expert's hall (tutorial hints off by the choice, so no lesson shows):
# the desk is opened and closed again at once, so the strip is empty before
# the key; the knife is found on the second visit and cuts the wick free,
# which then lights the lantern.
HALL_WATCHED = [
    ("the desk is opened for the first lesson", 60, "click", trigger_point("Back_1_tr.zorm", "TR_B1R4")),
    ("the desk is closed again at once", 30, "click",
     trigger_point("Back_1_reg_4_tr.zorm", "T_Krestik", CLOSE_UP_RAISE)),

    ("the empty strip is looked at", 60, "hover", LOOK_AT_STRIP),
    ("the key is found in the hall", 30, "click", trigger_point("Back_1_tr.zorm", "T_Key")),
    ("the key's window is put away", 30, "click", button_point("PredmetMenu.xml", "BOk", 100)),
    ("the strip with the key is looked at", 40, "hover", LOOK_AT_STRIP),
    ("the scene is looked at", 30, "hover", (512, 100)),
] + DESK + KNIFE + [
    # The strip holds the key, then the knife.
    ("the knife is taken from the panel", 30, "panel-click", panel_slot(1)),
] + CUT[1:] + CROSS + lantern(1) + [
    ("the lit lantern is looked at", 40, "hover", (512, 100)),
    # After the 8 s the moving things are watched: the cupboard opens,
    # and its draught stills the mist and the lantern.
    ("the cupboard is opened", 200, "click", trigger_point("Back_1_tr.zorm", "T_CupboardDoor01")),
    ("the open cupboard is looked at", 40, "hover", (512, 100)),
]
# The shortest way through the hall for a casual player: the lessons
# answered, the lantern lit, the door taken.
HALL_TO_LIBRARY = HALL
# And for an expert: the wick cut free in the desk, then the lantern and the
# door.
HALL_TO_LIBRARY_EXPERT = DESK + KNIFE + CUT + CROSS + HALL_ITEMS + DOOR

# In the library the hint is taken once it has charged (60 s in a
# hidden-object scene for a player who chose no difficulty).
HINT_BUTTON = button_point("GamePanel.xml", "BHint")
LIBRARY_LEFT = LIBRARY[:2] + [
    ("the library is left while the hint charges", 30, "hover", (512, 100)),
]
LIBRARY_HINT = [
    ("the restored library is looked at", 60, "hover", (512, 100)),
    ("the hint is taken once it has charged", 120, "click", HINT_BUTTON),
    ("the hint's beam is looked at", 20, "hover", (512, 100)),
]
LIBRARY_BACK = [
    ("the restored library is looked at", 60, "hover", (512, 100)),
    ("the shelf's hidden object 3 is found", 30, "click", trigger_point("Back_2_tr.zorm", "T_Hog_03")),
    # Once the found name has flown to its row and faded there.
    ("the list after the find is looked at", 80, "hover", (512, 100)),
]

# A curious player clicks everything, each thing at the road's own state:
# the story replay's player does. Each such step's text begins with
# CURIOUS, and where the thing answers with a line, ends with the words the
# line holds in quotes (tests/story/StoryReplayTest.cpp reads them back).
CURIOUS = "a curious click: "
# In the hall, its lessons answered: the cat, the locked door, the cold
# lantern, the door's lock and the cupboard.
CURIOUS_HALL = [
    (CURIOUS + 'the sleeping cat answers "cat"', 40, "click", trigger_point("Back_1_tr.zorm", "T_Cat")),
    (CURIOUS + 'the locked door answers "locked"', 30, "click", trigger_point("Back_1_tr.zorm", "T_DoorShut")),
    (CURIOUS + 'the cold lantern answers "wick"', 30, "click", trigger_point("Back_1_tr.zorm", "T_Lantern")),
    (CURIOUS + 'the door\'s lock answers "brass key"', 30, "click", trigger_point("Back_1_tr.zorm", "T_DoorLock")),
    (CURIOUS + 'the cupboard opens and answers "candles"', 30, "click",
     trigger_point("Back_1_tr.zorm", "T_CupboardDoor01")),
]
# The key found (the strip holds the wick, then the key): it is tried on the
# cold lantern, then put back with the right button; the shut door then
# says where the key is.
CURIOUS_KEY = [
    ("the key is taken from the panel to try it", 30, "panel-click", panel_slot(1)),
    (CURIOUS + 'the key on the cold lantern answers "not fit"', 20, "click",
     trigger_point("Back_1_tr.zorm", "T_Lantern")),
    ("the key is put back", 30, "right-click", (512, 300)),
    (CURIOUS + 'the locked door, its key found, answers "in your panel"', 30, "click",
     trigger_point("Back_1_tr.zorm", "T_DoorShut")),
]
# In the desk's close-up before the knife is found: the rope and the
# typewriter.
CURIOUS_DESK = [
    (CURIOUS + 'the rope answers "sharp"', 30, "click",
     trigger_point("Back_1_reg_4_tr.zorm", "T_Verevka", CLOSE_UP_RAISE)),
    (CURIOUS + 'the typewriter answers "typewriter"', 30, "click",
     trigger_point("Back_1_reg_4_tr.zorm", "T_Mashinka", CLOSE_UP_RAISE)),
]
# The knife held, on its way to the rope: tried on the typewriter (a
# player without lessons: the rope's lesson takes only the rope's click).
CURIOUS_KNIFE = [
    (CURIOUS + 'the knife on the typewriter answers "rope"', 20, "click",
     trigger_point("Back_1_reg_4_tr.zorm", "T_Mashinka", CLOSE_UP_RAISE)),
]
# In the library, the keeper gone and the list shown: the bottom-left
# shelf where an older story's red book stood, the reading desk's lid and
# its drawer (each plays its animation and stays), and the tall candle on
# the floor.
CURIOUS_LIBRARY = [
    (CURIOUS + "the bottom-left shelf", 40, "click", (212, 444)),
    (CURIOUS + 'the reading desk\'s lid lifts and answers "logbook"', 30, "click",
     trigger_point("Back_2_tr.zorm", "T_DeskLid")),
    (CURIOUS + 'the reading desk\'s drawer slides out and answers "wick ends"', 30, "click",
     trigger_point("Back_2_tr.zorm", "T_DeskDrawer")),
    (CURIOUS + 'the tall candle answers "candle"', 30, "click", trigger_point("Back_2_tr.zorm", "T_Candle")),
]
# The cupboard opened once the lantern burns: the keeper's word on it has
# no more to say of the wick.
CURIOUS_CUPBOARD_LIT = [
    (CURIOUS + 'the cupboard, opened once the lantern burns, answers "candles"', 40, "click",
     trigger_point("Back_1_tr.zorm", "T_CupboardDoor01")),
]
# In the library, a thing of the shelf found while the keeper still waits
# to talk; and once he has talked and gone, the hatch up to the lamp room
# and back down.
SHELF_BEFORE_KEEPER = [
    ("the shelf's hidden object 1 is found before the keeper talks", 20, "click",
     trigger_point("Back_2_tr.zorm", "T_Hog_01")),
]
LAMP_ROOM_AFTER_KEEPER = [
    ("the hatch leads up to the lamp room after the keeper has talked", 20, "click",
     trigger_point("Back_2_tr.zorm", "T_Hatch")),
    ("the lamp room is looked at", 80, "hover", (512, 100)),
    ("the hatch leads down to the library", 10, "click", trigger_point("Back_4_tr.zorm", "T_HatchDown")),
    ("the library is looked at again", 60, "hover", (512, 100)),
]
# The story as the curious player plays it: the road, and between its
# steps every clickable thing the road does not need.
CURIOUS_ROAD = (DESK + CURIOUS_DESK + KNIFE + CUT + CROSS + HINT_LESSON + CURIOUS_HALL +
                KEY + CURIOUS_KEY + HALL_ITEMS[len(KEY):] + DOOR + KEEPER + CURIOUS_LIBRARY + LIBRARY)

# The replays: file name, what it plays, steps, frames from the last step
# to the quit.
REPLAYS = [
    ("story.replay", "the whole story from the first click to the main menu",
     LOGO + NEW_PLAYER + DIFFICULTY + CURIOUS_ROAD + LOCK + FINAL, 150),
    ("story-first-half.replay", "a new player's evening up to the library and a look into the lamp room before "
     "the keeper talks, asked by a click on his mark, then the window closes",
     LOGO + NEW_PLAYER + DIFFICULTY + HALL + LAMP_ROOM_GUEST + KEEPER_BY_MARK, 60),
    ("story-continue.replay", "the same player plays on from the main menu",
     LOGO + GO_ON, 150),
    ("story-bonus.replay", "a player who finished the story plays the bonus chapter, its diary and map looked "
     "at on arrival", LOGO + BONUS[:1] + BONUS_DIARY + BONUS[1:], 200),
    ("story-door-skip.replay", "a new player goes through the hall and the library, the compass clicked before "
     "it is on the list, and skips the last door's lock",
     LOGO + NEW_PLAYER + DIFFICULTY + HALL_TO_LIBRARY + KEEPER + COMPASS_FIRST + LIBRARY + LOCK_SKIPPED, 200),
    ("story-hints-off.replay", "a new player whose tutorial hints are off goes through the hall in their own "
     "order, the key found and turned in the door's lock before the desk and the lantern, the cupboard opened "
     "once the lantern burns; in the library a shelf thing found before the keeper talks, and the lamp room "
     "climbed to after he has (the test turns the hints off as the lesson window's box would)",
     LOGO + NEW_PLAYER + DIFFICULTY_EXPERT + KEY + key_before_lantern(0) + DESK + KNIFE + [
         ("the knife is taken from the panel", 30, "panel-click", panel_slot(0))] + CURIOUS_KNIFE + CUT[1:] + CROSS +
     lantern(0) + CURIOUS_CUPBOARD_LIT + DOOR + [
         ("the library is looked at", 40, "hover", (512, 100))] + SHELF_BEFORE_KEEPER + KEEPER + LAMP_ROOM_AFTER_KEEPER,
     20),
    ("story-desk-shut.replay", "a new player shuts the desk with the knife still in it, tries the key while "
     "the desk's lesson waits again, and opens the desk once more",
     LOGO + NEW_PLAYER + DIFFICULTY + DESK + CROSS + KEY[:1] + [
         ("the desk is opened once more", 60, "click", trigger_point("Back_1_tr.zorm", "TR_B1R4")),
         ("the close-up is looked at", 40, "hover", (512, 100))], 20),
    ("story-puzzle-rooms.replay", "a new player walks into the library and waits there (the test opens the "
     "puzzle rooms off the road as the developer's words do)",
     LOGO + NEW_PLAYER + DIFFICULTY + HALL_TO_LIBRARY + KEEPER + [("the library is looked at", 40, "hover", (512, 100))],
     3000),
]


# The same clicks in a 1280 x 1024 full-screen window, where the virtual
# screen is scaled by 1.25 and stands 32 pixels down, between black bars.
def at_1280x1024(steps):
    def point(where):
        x, y = where
        return round(x * 1.25), round(32 + y * 1.25)
    return [(what, wait, how, point(where) if how in ("click", "panel-click", "hover") else where)
            for what, wait, how, where in steps]


# A player who has just finished the story starts the game again: the main
# menu opens the play menu and the win notice over it (which rests 8 above
# its layout); its OK is pressed and the play menu looked at.
WIN_NOTICE = LOGO[:2] + [
    ("the win notice is looked at", 166, "hover", (512, 100)),
    # The replay's own picture of it (the GL suite checks the file).
    ("the win notice's picture", 2, "shot", "win-notice"),
    ("the win notice is put away", 10, "click", button_point("WinMenu.xml", "BOk", 8)),
    ("the play menu is looked at", 40, "hover", (512, 100)),
]

# The GL suite's plays, each stopping where its checks end.
PLAYGL_REPLAYS = [
    ("win-notice.replay", "a player who has just finished the story puts the win notice away and looks at the "
     "play menu", WIN_NOTICE, 10),
    ("hall.replay", "a new player's hall, its panel and its close-up, watched on GL",
     LOGO + NEW_PLAYER + DIFFICULTY_EXPERT + HALL_WATCHED, 220),
    # The hidden-object hint does not charge while the keeper talks (about
    # 5 s): the wait before the window closes makes up for it.
    ("library-leave.replay", "a new player goes through the hall into the library, finds two things and "
     "leaves while the hint charges",
     LOGO + NEW_PLAYER + DIFFICULTY_EXPERT + HALL_TO_LIBRARY_EXPERT + KEEPER + LIBRARY_LEFT, 950),
    ("library-hint.replay", "the player comes back to the library and takes the charged hint",
     LOGO + GO_ON + LIBRARY_HINT, 40),
    ("library-back.replay", "the player comes back to the library once more",
     LOGO + GO_ON + LIBRARY_BACK, 30),
    ("bonus.replay", "a player who finished the story plays the bonus chapter, watched on GL",
     LOGO + BONUS, 200),
    ("door-reach.replay", "a new player goes through the hall and the library to the last door's lock, "
     "then the window closes", LOGO + NEW_PLAYER + DIFFICULTY_EXPERT + HALL_TO_LIBRARY_EXPERT + KEEPER + LIBRARY + [
         ("the lock is looked at", 80, "hover", (512, 100))], 20),
    ("full-screen-intro.replay", "a new player's start in a 1280 x 1024 full-screen window, up to the intro "
     "cut-scene", at_1280x1024(LOGO + NEW_PLAYER[:2] + [("the intro is looked at", 60, "hover", (512, 384))]), 10),
    ("door-solve.replay", "the player comes back to the lock and solves it with the mouse",
     LOGO + GO_ON + [("the scrambled lock is looked at", 80, "hover", (512, 100))] + mosaic_solution(20) + [
         ("the solved lock is looked at", 10, "hover", (512, 100))], 120),
    # A casual player's tutorial: the key tried while each lesson waits (it
    # stays where it is), each lesson looked at, then the hall played on.
    ("tutorial.replay", "a new casual player is walked through the hall's lessons, tries the key while each "
     "waits, then plays the hall and goes through the door",
     LOGO + NEW_PLAYER + DIFFICULTY + [
         ("the key is tried while the desk's lesson waits", 40, "click", trigger_point("Back_1_tr.zorm", "T_Key")),
         ("the desk's lesson is looked at", 20, "hover", (512, 100)),
     ] + DESK + KNIFE + [
         ("the rope's lesson is looked at", 20, "hover", (512, 100)),
     ] + CUT + CROSS + [
         ("the key is tried while the hint button's lesson waits", 40, "click",
          trigger_point("Back_1_tr.zorm", "T_Key")),
         ("the hint button's lesson is looked at", 20, "hover", (512, 100)),
     ] + HINT_LESSON + [
         ("the hall without a lesson is looked at", 30, "hover", (512, 100)),
     ] + HALL_ITEMS + DOOR, 60),
    ("puzzle-rooms.replay", "a new player answers the hall's lessons and stands there; the test opens the puzzle rooms off the road by "
     "their words and plays them with the mouse, and ends the play itself",
     LOGO + NEW_PLAYER + DIFFICULTY + LESSONS + [("the hall is looked at", 40, "hover", (512, 100))], 9000),
]


def replay_lines(what, steps, quit_after):
    lines = ["# %s; made by" % (what[0].upper() + what[1:]),
             "# tools/replay/make_story_replay.py (run it again after story changes).",
             "lht-input 1", "frame-time %g" % FRAME_TIME, "seed %d" % SEED]
    frame = 0
    for what, wait, how, where in steps:
        frame += wait
        if how == "shot":
            # A picture of the frame drawn then (tools/tour.sh): it moves
            # no step after it.
            lines.append("%d shot %s" % (frame, where))
            frame -= wait
            continue
        lines.append("# %s" % what)
        if how in ("click", "panel-click", "right-click"):
            x, y = where
            button = 1 if how == "right-click" else 0
            if how == "panel-click":
                # The hidden panel rises when the mouse comes to the
                # screen's bottom edge, and stays up under it.
                lines.append("%d move %d %d" % (frame, x, PANEL_EDGE_Y))
                frame += 8
            lines.append("%d move %d %d" % (frame, x, y))
            lines.append("%d down %d %d %d" % (frame + 1, button, x, y))
            lines.append("%d up %d %d %d" % (frame + 2, button, x, y))
            frame += 2
        elif how == "hover":
            x, y = where
            lines.append("%d move %d %d" % (frame, x, y))
        elif how == "text":
            lines.append("%d text %s" % (frame, where))
        elif how == "key":
            lines.append("%d key-down %d" % (frame, where))
            lines.append("%d key-up %d" % (frame + 1, where))
            frame += 1
    lines.append("%d quit" % (frame + quit_after))
    return lines


def write_replays(folder, replays):
    os.makedirs(folder, exist_ok=True)
    for name, what, steps, quit_after in replays:
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(replay_lines(what, steps, quit_after)) + "\n")


def main():
    fixtures = os.path.join(ROOT, "tests", "fixtures")
    write_replays(sys.argv[1] if len(sys.argv) > 1 else os.path.join(fixtures, "story"), REPLAYS)
    write_replays(sys.argv[2] if len(sys.argv) > 2 else os.path.join(fixtures, "playgl"), PLAYGL_REPLAYS)


if __name__ == "__main__":
    main()
