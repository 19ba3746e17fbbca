#include "platform/forms/RadioGroup.h"

namespace forms {

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) {}

void TRadioGroup::SetItems(const QStringList& items) {
    qDeleteAll(buttons_);
    buttons_.clear();
    items_ = items;
    for (int i = 0; i < items_.size(); ++i) {
        auto* button = new QRadioButton(items_[i], this);
        group_.addButton(button, i);
        buttons_.append(button);
        button->show();
    }
    arrange();
}

int TRadioGroup::ItemIndex() const { return group_.checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < buttons_.size()) {
        buttons_[index]->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its last checked button.
    group_.setExclusive(false);
    for (QRadioButton* button : buttons_)
        button->setChecked(false);
    group_.setExclusive(true);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    arrange();
}

// Items share the client area below the caption in equal rows, so that a
// control placed beside an item on the parent lines up with it.
void TRadioGroup::arrange() {
    if (buttons_.isEmpty())
        return;
    const QRect area = contentsRect().adjusted(8, 0, -4, -2);
    const int row = area.height() / static_cast<int>(buttons_.size());
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setGeometry(area.left(), area.top() + i * row, area.width(), row);
}

}  // namespace forms
