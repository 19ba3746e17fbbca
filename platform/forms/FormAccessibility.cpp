#include "platform/forms/FormAccessibility.h"

#include <QAccessibleWidget>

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

QAccessibleInterface* formFactory(const QString&, QObject* object) {
    auto* form = qobject_cast<TForm*>(object);
    return form ? new FormAccessible(form) : nullptr;
}

}  // namespace

void InstallFormAccessibility() {
    static const bool installed = (QAccessible::installFactory(formFactory), true);
    (void)installed;
}

}  // namespace forms
