#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace wordprocessor {

// The user's keys, input-method text, clicks, wheel turns and shortcuts in
// one window, held back while what they act on is not there yet and then
// handed on in the order they came, so that none is lost and none acts
// early: a press of a button that prints reaches it once there is something
// to print. Keys and text go to whatever has the focus when they are handed
// on, as they would live.
//
// It watches the whole application, not the window's widgets one by one: a
// shortcut of the window reaches its QShortcut, not the widget with the focus.
class HeldInput : public QObject {
public:
    // Holds the input of `window` and of every widget in it from now on.
    explicit HeldInput(QWidget* window);
    ~HeldInput() override;
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

    // Stops holding and delivers what was held. Whatever a delivered event
    // does (a message box, even deleting this object) is safe: the events are
    // already out of this object's hands.
    void release();
    // Stops holding and forgets what was held: it was meant for something
    // that will not come.
    void discard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(QObject* object) const;

    QPointer<QWidget> window_;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

}  // namespace wordprocessor
