#!/usr/bin/env python3
"""The main window as Orca presents it, with the private scheduler's printers
in the list."""
import screen_reader

PRINT_BUTTON = "Щелкните сюда, чтобы начать печатать push button"
DOCUMENT = "read only document frame"


class DocumentFocusTest(screen_reader.ScreenReaderTest):
    # The document's container is no stop of its own: one Tab or Back-Tab
    # goes between the print button and the document.

    def test_tab_from_the_print_button_reaches_the_document(self):
        self.press_until("Tab", PRINT_BUTTON)
        self.press("Tab")
        self.assertSpoken(DOCUMENT)

    def test_back_tab_from_the_document_reaches_the_print_button(self):
        self.focus_document()
        self.press("shift+Tab")
        self.assertSpoken(PRINT_BUTTON)


class PrinterListTest(screen_reader.ScreenReaderTest):
    # A list with printers in it is never called empty; the printer chosen is
    # its value.

    def test_the_list_with_printers_is_not_called_empty(self):
        self.assertSpoken("Выберите принтер combo box")
        self.assertNotSpoken("пусто")

    def test_a_chosen_printer_is_said_on_coming_back_to_the_list(self):
        self.press("Down")  # the first printer
        self.press("Tab", "shift+Tab")
        self.assertSpoken("capture combo box. capture")


if __name__ == "__main__":
    screen_reader.main()
