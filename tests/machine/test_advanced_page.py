"""Setup is entered with DEL, and its forms are reached by keyboard and by mouse."""

import re
import time

from PIL import ImageChops

from machine import SETUP_AREA as FORM_AREA
from test_easy_page import show_easy_page

TABS = ["Tuning", "Advanced", "Monitor", "Boot", "Tool", "Exit", "My Favorites", "Main"]
TAB_POSITIONS = {"Tuning": 258, "Monitor": 455, "Boot": 537, "Tool": 604, "Exit": 667, "Main": 182, "Advanced": 354}
TABS_Y, FIRST_ROW_Y = 100, 148


def expect_form(machine, pattern):
    return machine.wait_for_serial(rf"setup: form ({pattern})$").group(1)


def enter_advanced_page(machine):
    machine.start()
    machine.press_del_at_post()
    machine.wait_for_serial("setup: entering setup")
    show_advanced_page(machine)


def show_advanced_page(machine):
    # The board starts on the easy page; the open tab's mark tells the advanced one.
    show_easy_page(machine)
    expect_form(machine, "Main")
    machine.press("f7")
    machine.wait_for_screen(lambda picture: picture.getpixel((TAB_POSITIONS["Main"], 118)) == (0x2D, 0xD4, 0xBF),
                            "the advanced page")
    machine.wait_for_still_screen(FORM_AREA, 0.3)


LIST_AREA = (16, 128, 816, 636)
BOARD_SUBMENUS = {"CPU Configuration", "Trusted Computing", "Storage Configuration", "Onboard Devices",
                  "PCI Express Configuration", "USB Configuration", "Network Stack Configuration", "Power and Wake-up",
                  "Driver Health"}
QUIET_PIXEL = (920, 700)  # in the hardware monitor, below its readings; a dialog's shade darkens it
BRIGHT = 100


def is_bright(picture, x, y):
    return max(picture.getpixel((x, y))) > BRIGHT


def submenu_rows(picture):
    """The middle of each row that ends in the arrow of a submenu, and the columns that its prompt covers."""
    rows, run = [], []
    for y in range(LIST_AREA[1], LIST_AREA[3]):
        if any(is_bright(picture, x, y) for x in range(783, 794)):
            run.append(y)
            continue
        if 12 <= len(run) <= 16:
            middle = (run[0] + run[-1]) // 2
            # A chevron: its ends stand left of its point. A drop list's mark is a V, whose ends are the widest part.
            if is_bright(picture, 785, run[1]) and is_bright(picture, 790, middle) and not is_bright(picture, 785, middle):
                columns = [any(is_bright(picture, x, y) for y in range(middle - 10, middle + 10)) for x in range(32, 460)]
                rows.append((middle, columns))
        run = []
    return rows


def is_same_prompt(one, other):
    """The focus and the pointer change the colour of a prompt, and so its edges; its words stay."""
    return sum(a != b for a, b in zip(one, other)) < len(one) // 12


def scroll_thumb(picture):
    """The top and bottom of the list's scroll bar, or None when all of the list is in sight."""
    # Three pixels wide, where the focused row's border is one.
    lit = [y for y in range(LIST_AREA[1], LIST_AREA[3]) if is_bright(picture, 814, y) and is_bright(picture, 816, y)]
    return (lit[0], lit[-1]) if lit else None


def settled_rows(machine):
    """The submenus and the scroll bar once a page has stopped sliding. A clock or a caret may still change."""
    last, since = None, 0
    while True:
        picture = machine.screenshot()
        rows, thumb = submenu_rows(picture), scroll_thumb(picture)
        if last != ([middle for middle, _ in rows], thumb):
            last, since = ([middle for middle, _ in rows], thumb), time.monotonic()
        elif time.monotonic() - since >= 0.5:
            return rows, thumb


def top_words(picture):
    """The words of the top row, light on any ground: the path of a form, or at a tab its first setting."""
    red, green, blue = picture.crop((32, FIRST_ROW_Y - 14, 800, FIRST_ROW_Y + 14)).convert("RGB").split()
    return ImageChops.lighter(ImageChops.lighter(red, green), blue).point(lambda value: 255 * (value > BRIGHT), "1")


def wait_for_new_form(machine, before):
    """The form is logged when it is chosen, and drawn by the next pass; until then the old one's rows are there."""
    def is_new(picture):
        # The focus recolours the words and so a few pixels of their edges; other words differ in hundreds.
        return ImageChops.logical_xor(top_words(picture), before).histogram()[-1] > 150

    machine.wait_for_screen(is_new, "the form to show")


def click_into(machine, middle):
    """False when the row opened a dialog instead, as a driver's health row does; the dialog is closed then."""
    forms = machine.serial().count("setup: form ")
    screen = machine.screenshot()
    calm, top = screen.getpixel(QUIET_PIXEL), top_words(screen)
    machine.click(200, middle)
    machine.wait_until(lambda: machine.serial().count("setup: form ") > forms or
                       machine.screenshot().getpixel(QUIET_PIXEL) != calm, "a submenu or a dialog")
    if machine.serial().count("setup: form ") > forms:
        wait_for_new_form(machine, top)
        return True
    machine.press("esc")
    machine.wait_for_screen(lambda picture: picture.getpixel(QUIET_PIXEL) == calm, "the dialog to close")
    return False


def crawl_by_mouse(machine, form, found):
    """Clicks every submenu of the form on the screen, and those below them, scrolling with the wheel."""
    seen = []
    scrolled = 0
    while True:
        rows, thumb = settled_rows(machine)
        rows = [row for row in rows if not any(is_same_prompt(row[1], old) for old in seen)]
        if not rows:
            if not thumb or thumb[1] >= LIST_AREA[3] - 8:
                break
            # The wheel moves the focus, and the list follows it.
            assert scrolled < 400, "the wheel does not reach the end of " + form
            before = machine.screenshot()
            machine.move(300, 400)
            machine.wheel(6)
            scrolled += 6
            machine.wait_for_change(before, LIST_AREA)
            continue
        middle, prompt = rows[0]
        seen.append(prompt)
        if not click_into(machine, middle):
            continue
        below = expect_form(machine, re.escape(form) + r"\\[^\\\n]+")
        if below not in found:
            found.add(below)
            # Other drivers' form sets are opened, but what they offer further is theirs.
            if form != "Advanced" or below.split("\\")[-1] in BOARD_SUBMENUS:
                crawl_by_mouse(machine, below, found)
        top = top_words(machine.screenshot())
        machine.click(200, FIRST_ROW_Y)
        expect_form(machine, re.escape(form))
        wait_for_new_form(machine, top)
    if scrolled:
        # Back at the top before the caller clicks the row it knows there.
        before = machine.screenshot()
        machine.wheel(-scrolled - 2)
        machine.wait_for_change(before, LIST_AREA)
        settled_rows(machine)


def test_tabs_and_submenus_are_reached_by_keyboard_and_by_mouse(machine):
    enter_advanced_page(machine)
    for tab in TABS:
        machine.press("right")
        expect_form(machine, tab)
    for tab, x in TAB_POSITIONS.items():
        machine.click(x, TABS_Y)
        expect_form(machine, tab)

    machine.wait_for_still_screen(FORM_AREA)
    machine.click(200, FIRST_ROW_Y)
    expect_form(machine, re.escape("Advanced\\CPU Configuration"))
    machine.click(200, FIRST_ROW_Y)
    expect_form(machine, "Advanced")

    # Every row of this tab is a link; the last ones lead to other drivers' form sets.
    machine.key("end")
    machine.press("enter")
    last = expect_form(machine, r"Advanced\\.+")
    machine.press("esc")
    expect_form(machine, "Advanced")
    machine.key("home")
    opened = []
    while not opened or opened[-1] != last:
        if opened:
            machine.key("down")
        machine.press("enter")
        opened.append(expect_form(machine, r"Advanced\\.+"))
        machine.press("esc")
        expect_form(machine, "Advanced")
    assert {"Advanced\\Corvan Storage Accelerator", "Advanced\\RAM Disk Configuration"} <= set(opened)
    assert len(set(opened)) >= 15


def test_the_mouse_reaches_every_submenu(machine):
    enter_advanced_page(machine)
    found = set()
    for tab, x in TAB_POSITIONS.items():
        machine.click(x, TABS_Y)
        expect_form(machine, tab)
        found.add(tab)
        crawl_by_mouse(machine, tab, found)
    advanced = {form for form in found if form.count("\\") == 1 and form.startswith("Advanced")}
    assert {"Advanced\\Corvan Storage Accelerator", "Advanced\\RAM Disk Configuration"} <= advanced
    assert len(advanced) >= 15
    assert {"Main\\Security", "Advanced\\CPU Configuration\\Power Management\\Idle States"} <= found
    assert len(found) >= 28


def test_the_clock_loses_its_hover_frame_behind_the_date_dialog(machine):
    def is_framed(picture):
        return picture.getpixel((840, 40)) != picture.getpixel((836, 40))

    enter_advanced_page(machine)
    machine.move(950, 40)
    hovered = machine.wait_for_screen(is_framed, "the hover frame")
    machine.click(950, 40)
    machine.wait_for_change(hovered, FORM_AREA)
    shown = machine.wait_for_still_screen(None, 0.3)
    machine.press("esc")
    machine.wait_for_change(shown, FORM_AREA)
    machine.wait_for_still_screen(FORM_AREA, 0.3)
    machine.click(TAB_POSITIONS["Tuning"], TABS_Y)
    expect_form(machine, "Tuning")
    # The page is drawn in the passes after its line, so the frame is looked for until it goes; it stays if nothing
    # told the clock that the pointer had left it.
    machine.wait_for_screen(lambda picture: not is_framed(picture), "the clock without its hover frame")
