#pragma once

#include <QHash>
#include <QMetaMethod>
#include <QString>

class QObject;
class QWidget;

namespace forms {

// Binds the events a form resource declares (a component's dynamic property
// such as OnClick = "Button1Click") to the form's methods of those names,
// found through the meta-object system. Handlers are called here and only
// here, inside the one try block that hands escaping exceptions to the
// application's default handler: no exception unwinds through Qt.
class EventBinder {
public:
    // Binds every event in the form's component tree; raises
    // moravel::Error(errc::Binding) naming the first handler that the form
    // lacks, or an event the framework does not know.
    void Bind(QWidget* form);

    // Calls the form's own handler for `event` (OnShow, OnResize: (Sender);
    // OnKeyDown: (Sender, Key&, Shift)), if one is bound.
    bool IsBound(const char* event) const { return formHandlers_.contains(QLatin1String(event)); }
    void Fire(const char* event, QObject* sender);
    void FireKeyDown(QObject* sender, quint16& key, Qt::KeyboardModifiers shift);

private:
    void Invoke(const QMetaMethod& method, void** argv);

    QWidget* form_ = nullptr;
    QHash<QString, QMetaMethod> formHandlers_;
};

}  // namespace forms
