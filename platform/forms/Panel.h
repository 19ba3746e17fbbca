#pragma once

#include <QFrame>

namespace forms {

// A panel with a raised one-pixel bevel, the frame that children are aligned in.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr) : QFrame(parent) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
    }
};

}  // namespace forms
