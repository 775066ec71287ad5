"""The easy page is the first that setup shows: its fans turn and its performance modes show in their colours."""

INFORMATION_CARD = (16, 88, 312, 232)
CPU_FAN_ICON = (32, 534, 64, 566)
MODE_NAME = (780, 272, 956, 304)
NEXT_MODE = (975, 287)
OPTIMAL_RED = (0xFF, 0x7A, 0x92)


def enter_easy_page(machine):
    machine.start()
    machine.press_del_at_post()
    machine.wait_for_serial("setup: entering setup")
    show_easy_page(machine)


def show_easy_page(machine):
    # The gap between the cards has the ground's colour only on the easy page.
    # POST may still show its logo in a mode of another size.
    shown = machine.wait_for_screen(lambda picture: picture.size == (1024, 768) and
                                    picture.getpixel((724, 400)) == (0x0F, 0x14, 0x1A), "the easy page")
    # Keys pressed while setup loads wait in the queue, and the first pass of its loop takes one of them and drops
    # the rest, with any key pressed meanwhile. Two turns of a fan are drawn by later passes: from then on keys count.
    turned = machine.wait_for_change(shown, CPU_FAN_ICON)
    machine.wait_for_change(turned, CPU_FAN_ICON)


def has_colour(picture, box, colour):
    return colour in picture.crop(box).getdata()


def test_fans_turn_and_a_mode_shows_in_its_colour(machine):
    enter_easy_page(machine)
    # Once the cards stand still, only the fans move.
    shown = machine.wait_for_still_screen(INFORMATION_CARD, 0.5)
    machine.wait_for_change(shown, CPU_FAN_ICON)

    # Normal, the mode on a fresh board, is drawn in white; the next one is the red of Optimal.
    assert not has_colour(shown, MODE_NAME, OPTIMAL_RED)
    machine.click(*NEXT_MODE)
    machine.wait_for_screen(lambda picture: has_colour(picture, MODE_NAME, OPTIMAL_RED), "the optimal mode")
