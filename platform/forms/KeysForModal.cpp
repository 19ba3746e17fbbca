#include "platform/forms/KeysForModal.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstring>

namespace forms {
namespace {

// Marks the events sent again from here, in a byte of the event the server
// passes on unchanged and Qt does not read.
constexpr unsigned char kResent = 0x6b;
constexpr unsigned char kSentByClient = 0x80;

bool isKey(const xcb_generic_event_t* event) {
    const unsigned char kind = event->response_type & ~kSentByClient;
    return kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE;
}

bool isResent(const xcb_generic_event_t* event) {
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    return (event->response_type & kSentByClient) && key->pad0 == kResent;
}

// The modal window that should have the keys, when the focus is still on a
// window it blocks; null when the keys reach where they belong. A window that
// stands on the modal one (its own dialog) counts as the modal window.
QWindow* modalWithoutFocus() {
    QWindow* modal = QGuiApplication::modalWindow();
    if (!modal)
        return nullptr;
    for (const QWindow* w = QGuiApplication::focusWindow(); w; w = w->transientParent())
        if (w == modal)
            return nullptr;
    return modal;
}

}  // namespace

KeysForModal::KeysForModal() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    connection_ = x11->connection();
    QCoreApplication::instance()->installNativeEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &KeysForModal::onFocusWindowChanged);
}

KeysForModal::~KeysForModal() {
    if (connection_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool KeysForModal::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (!isKey(event))
        return false;
    if (isResent(event)) {
        inFlight_ = std::max(0, inFlight_ - 1);
        return false;
    }
    const bool astray = modalWithoutFocus() != nullptr;
    if (!QGuiApplication::modalWindow())
        held_.clear();
    if (!astray && held_.empty() && inFlight_ == 0)
        return false;
    RawEvent raw;
    std::memcpy(raw.data(), event, raw.size());
    held_.push_back(raw);
    if (!astray)
        sendHeld();
    return true;
}

void KeysForModal::onFocusWindowChanged() {
    // A lost send (its window gone) must not keep later keys waiting.
    inFlight_ = 0;
    if (held_.empty() || modalWithoutFocus())
        return;
    if (!QGuiApplication::modalWindow()) {
        held_.clear();
        return;
    }
    sendHeld();
}

void KeysForModal::sendHeld() {
    const QWindow* focus = QGuiApplication::focusWindow();
    if (!focus) {
        held_.clear();
        return;
    }
    const auto window = static_cast<xcb_window_t>(focus->winId());
    for (RawEvent& raw : held_) {
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(raw.data());
        key->event = window;
        key->child = XCB_NONE;
        key->pad0 = kResent;
        // Without an event mask the server hands the event to the window's
        // own client, this process.
        xcb_send_event(connection_, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(raw.data()));
        ++inFlight_;
    }
    held_.clear();
    xcb_flush(connection_);
}

}  // namespace forms
