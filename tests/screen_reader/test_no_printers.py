#!/usr/bin/env python3
"""The main window as Orca presents it on a machine without printers: run it
with MORAVEL_TESTBED_PRINTERS=none, a scheduler that has no queue."""
import screen_reader

EMPTY_LIST = "Выберите принтер combo box. пусто"


class EmptyPrinterListTest(screen_reader.ScreenReaderTest):
    # Orca is told that the list is empty, both when the window opens with the
    # focus in it and when the user comes back to it; never a value that is
    # none at all (every test checks that).

    def test_the_empty_list_says_it_is_empty_when_the_window_opens(self):
        self.assertSpoken(EMPTY_LIST)

    def test_the_empty_list_says_it_is_empty_when_entered_again(self):
        self.press("Tab")
        self.assertSpoken("все")
        self.press("shift+Tab")
        self.assertSpoken(EMPTY_LIST)


if __name__ == "__main__":
    screen_reader.main()
