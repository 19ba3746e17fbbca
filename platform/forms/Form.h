#pragma once

#include <QWidget>

#include "platform/errors/Error.h"
#include "platform/forms/EventBinder.h"

class QEventLoop;

namespace forms {

// Virtual-key codes that handlers see in OnKeyDown.
inline constexpr quint16 VK_RETURN = 13;
inline constexpr quint16 VK_ESCAPE = 27;

// A form: a top-level window built from its form resource, whose events are
// bound by name to the methods of the derived class. Derived classes take
// their published components by name in their constructor with Component().
class TForm : public QWidget {
    Q_OBJECT
public:
    // Builds the form from resource ":/forms/<formClass>.ui".
    explicit TForm(const QString& formClass);
    ~TForm() override;

    void Show();
    // Shows the form modally and returns when it has closed.
    void ShowModal();
    // For a modal form, ends its modal loop once the current handler returns;
    // otherwise hides the form, and closing the main form ends the program.
    void Close();

    // Called by the application once the form is fully constructed.
    void Loaded();
    void MarkAsMainForm() { isMainForm_ = true; }
    bool IsMainForm() const { return isMainForm_; }

protected:
    // The component of that name and class; raises moravel::Error(errc::FormResource)
    // when the resource lacks it, so that a broken resource fails at start-up.
    template <class T>
    T* Component(const char* name) const {
        T* component = findChild<T*>(QString::fromLatin1(name));
        if (!component)
            throw moravel::Error(
                moravel::errc::FormResource,
                QStringLiteral("Form %1 has no component %2 of class %3")
                    .arg(objectName(), QString::fromLatin1(name), QString::fromLatin1(T::staticMetaObject.className()))
                    .toStdString());
        return component;
    }

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void centerOnScreen();
    void clickDefaultButton();

    EventBinder binder_;
    QEventLoop* modalLoop_ = nullptr;
    bool isMainForm_ = false;
    bool loaded_ = false;
    bool positioned_ = false;
};

}  // namespace forms
