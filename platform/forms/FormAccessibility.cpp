#include "platform/forms/FormAccessibility.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>

#include "platform/forms/Form.h"

namespace forms {

namespace {

// A plain widget as a window would be reported as a filler.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(TForm* form) : QAccessibleWidget(form, QAccessible::Window) {}

    QAccessible::Role role() const override {
        return static_cast<const TForm*>(widget())->IsMainForm() ? QAccessible::Window : QAccessible::Dialog;
    }
};

// A combo box as Qt presents it on Linux (its list as its one child, its
// name the text it shows or else its label, the actions that open the list),
// with its value given as text too: Orca reads a combo box's value as text,
// and without any hands its speech a None. While the box shows nothing, an
// empty list says that it is empty; one with items but none chosen says
// nothing more.
class ComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboBoxAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QLineEdit* edit = combo()->lineEdit();
        if (combo()->isEditable() && QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
            return child(1);
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return shown().isEmpty() ? QAccessibleWidget::text(t) : shown();
        case QAccessible::Value:
            return value();
        case QAccessible::Accelerator:
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QString localizedActionDescription(const QString& action) const override {
        return actionNames().contains(action) ? QComboBox::tr("Open the combo box selection popup") : QString();
    }
    void doAction(const QString& action) override {
        if (!actionNames().contains(action))
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The value as read-only text, with neither caret nor selection.
    QString text(int start, int end) const override {
        const QString all = value();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(value().size()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    QString shown() const { return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText(); }
    QString value() const {
        if (!shown().isEmpty())
            return shown();
        return combo()->count() == 0 ? QStringLiteral("пусто") : QString();
    }
};

QAccessibleInterface* formFactory(const QString&, QObject* object) {
    if (auto* form = qobject_cast<TForm*>(object))
        return new FormAccessible(form);
    if (auto* combo = qobject_cast<QComboBox*>(object))
        return new ComboBoxAccessible(combo);
    return nullptr;
}

}  // namespace

void InstallFormAccessibility() {
    static const bool installed = (QAccessible::installFactory(formFactory), true);
    (void)installed;
}

}  // namespace forms
