// Enter typed the moment the start dialog opens, on a real X server with no
// window manager: the key goes through the server as a typed one does, and
// reaches the server before the dialog has the focus.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <memory>

#include "main_window/Main.h"
#include "start_dialog/StartDialog.h"
#include "tests/support/FakeServer.h"
#include "tests/support/Program.h"

using testing_support::FakeServer;
using testing_support::Program;

namespace {

constexpr xcb_keysym_t kReturn = 0xff0d;

// A keyboard of its own on the display, apart from the program's connection.
class Keyboard {
public:
    Keyboard() : connection_(xcb_connect(nullptr, nullptr), xcb_disconnect) {}

    bool usable() const { return xcb_connection_has_error(connection_.get()) == 0; }

    // Presses and releases the key, and returns once the server has handled
    // both: from then on they are on their way to the focused window.
    void type(xcb_keysym_t keysym) {
        const xcb_keycode_t code = keycodeOf(keysym);
        ASSERT_NE(code, 0) << "no key on the keyboard gives keysym " << keysym;
        for (const std::uint8_t kind : {XCB_KEY_PRESS, XCB_KEY_RELEASE})
            xcb_test_fake_input(connection_.get(), kind, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        free(xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr));
    }

private:
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(connection_.get());
        const int count = setup->max_keycode - setup->min_keycode + 1;
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&free)> mapping(
            xcb_get_keyboard_mapping_reply(
                connection_.get(), xcb_get_keyboard_mapping(connection_.get(), setup->min_keycode, count), nullptr),
            free);
        if (!mapping)
            return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        const int perCode = mapping->keysyms_per_keycode;
        for (int code = 0; code < count; ++code)
            for (int i = 0; i < perCode; ++i)
                if (syms[code * perCode + i] == keysym)
                    return static_cast<xcb_keycode_t>(setup->min_keycode + code);
        return 0;
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
};

// Types Enter the first time the watched window gets an event of `moment`.
class EnterAt : public QObject {
public:
    EnterAt(QWidget* window, QEvent::Type moment, Keyboard& keyboard)
        : QObject(window), moment_(moment), keyboard_(keyboard) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == moment_) {
            watched->removeEventFilter(this);
            keyboard_.type(kReturn);
        }
        return false;
    }

private:
    QEvent::Type moment_;
    Keyboard& keyboard_;
};

struct Moment {
    const char* name;
    QEvent::Type event;
};

class EnterAtOnce : public ::testing::TestWithParam<Moment> {};

// Show comes before the dialog's window is even mapped: the server hands the
// key to the main window, which still has the focus. The first paint comes
// once the dialog is on screen, with the focus on its way or already there,
// where the key must reach the dialog the ordinary way. Keys typed at once
// were lost only now and then, so each start is tried a few times.
TEST_P(EnterAtOnce, StartsAndTheDocumentComesUp) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "this test needs an X server";
    Keyboard keyboard;
    ASSERT_TRUE(keyboard.usable());
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE(attempt);
        FakeServer server;
        Program program;
        new EnterAt(Form2, GetParam().event, keyboard);
        const std::function<void()> start = Form2->OnStart;
        Form2->OnStart = [&] {
            start();
            QTimer::singleShot(0, Form1, [] { Form1->close(); });
        };
        // Without the key the dialog stays open and the run ends failed, after
        // the harness's bound.
        program.Run({});
        EXPECT_EQ(server.objectsCreated, 1);
        EXPECT_FALSE(Form1->OleContainer->IsEmpty());
        EXPECT_TRUE(program.messages.isEmpty()) << program.messages.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, EnterAtOnce,
                         ::testing::Values(Moment{"WhenShown", QEvent::Show}, Moment{"WhenPainted", QEvent::Paint}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
