#!/usr/bin/env python3
"""The document read with the caret, as a screen reader user moves through it
line by line and cell by cell: with Orca running the caret is on."""
import screen_reader


class DocumentCaretTest(screen_reader.ScreenReaderTest):
    def setUp(self):
        super().setUp()
        self.focus_document()

    def test_down_from_the_first_line_speaks_the_second(self):
        # The title, then the table's head: its first cell, a column header.
        self.press("Down")
        self.assertSpoken("Глагол table column header")

    def test_ctrl_end_then_up_speaks_a_line_near_the_end(self):
        # The end is in the last row of the last table, which is read whole;
        # the line above the end is in the same cell.
        self.press("ctrl+End")
        self.assertSpoken("Таблица 2")
        self.desktop.wait_quiet(self._mark)
        self.press("Up")
        self.assertSpoken("Краткие формы:")

    def test_a_move_into_a_cell_speaks_its_column_header(self):
        # The head, the row of "can", then its meanings: the second column.
        self.press("Down", "Down")
        self.assertSpoken("can")
        self.press("Down")
        self.assertSpoken("Основные значения · Meanings column header умение, способность")


if __name__ == "__main__":
    screen_reader.main()
