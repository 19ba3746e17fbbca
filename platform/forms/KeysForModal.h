#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <array>
#include <vector>

struct xcb_connection_t;

namespace forms {

// Keys typed while a modal window is opening reach that window.
//
// On X11 a window becomes the focus window only once the server has mapped it
// and answered the request for the focus. A key pressed in between is
// addressed to the window the modal window now blocks, and Qt drops it before
// any event filter of the application sees it: an Enter typed the moment the
// start dialog appears would do nothing. Such keys are held here, as the
// window system delivered them, and sent again to the modal window once it
// has the focus, in the order they were typed. Keys held for a modal window
// that closes before it takes the focus are dropped, as Qt would have dropped
// them.
//
// Does nothing on any other platform.
class KeysForModal : public QObject, public QAbstractNativeEventFilter {
public:
    KeysForModal();
    ~KeysForModal() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    using RawEvent = std::array<unsigned char, 32>;

    void onFocusWindowChanged();
    void sendHeld();

    xcb_connection_t* connection_ = nullptr;
    std::vector<RawEvent> held_;
    // Sent and not yet back: a key typed meanwhile must follow them.
    int inFlight_ = 0;
};

}  // namespace forms
