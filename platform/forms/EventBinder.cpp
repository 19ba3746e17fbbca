/*
 * Connects handler names, stored as dynamic properties whose names start with "On", to methods of
 * the form's class found through its meta-object. Bind runs once the components exist. It resolves
 * every such property, connects OnClick on buttons directly and keeps form events in a table that
 * Fire and FireKeyDown look up later. Every handler is reached through Invoke, which hands any
 * exception to the application's handler or, with no application, straight to ShowException.
 */
#include "platform/forms/EventBinder.h"

#include <QAbstractButton>
#include <QWidget>

#include "platform/errors/Error.h"
#include "platform/forms/Application.h"
#include "platform/forms/MessageBox.h"

namespace forms {
namespace {

// The parameter list each event's handler must have.
const char* signatureOf(const QString& event) {
    // OnClick, OnShow and OnResize pass only the sender; OnKeyDown also passes the key by
    // reference and the modifiers.
    if (event == QLatin1String("OnClick") || event == QLatin1String("OnShow") || event == QLatin1String("OnResize"))
        return "(QObject*)";
    if (event == QLatin1String("OnKeyDown"))
        return "(QObject*,quint16&,Qt::KeyboardModifiers)";
    return nullptr;
}

// Every supported event except OnClick belongs to the form; an unsupported name never gets here,
// because findHandler fails on it first.
bool isFormEvent(const QString& event) { return event != QLatin1String("OnClick"); }

[[noreturn]] void fail(const QString& text) { throw moravel::Error(moravel::errc::Binding, text.toStdString()); }

QMetaMethod findHandler(QWidget* form, const QString& component, const QString& event, const QString& handler) {
    const char* signature = signatureOf(event);
    if (!signature)
        fail(QStringLiteral("%1.%2: the event %2 is not supported").arg(component, event));
    // Normalising matches moc's spelling of the signature: handler "Button1Click" for OnClick
    // looks up "Button1Click(QObject*)".
    const QByteArray normalized = QMetaObject::normalizedSignature((handler + QLatin1String(signature)).toLatin1());
    const QMetaObject* meta = form->metaObject();
    const int index = meta->indexOfMethod(normalized.constData());
    // The failure names the component, event, handler, form class and the exact signature looked
    // for.
    if (index < 0)
        fail(QStringLiteral("%1.%2 = %3: the form %4 has no method %5")
                 .arg(component, event, handler, QString::fromLatin1(meta->className()),
                      QString::fromLatin1(normalized)));
    return meta->method(index);
}

}  // namespace

void EventBinder::Bind(QWidget* form) {
    // Set before any connection is made, because Invoke dispatches through it.
    form_ = form;
    QList<QWidget*> components = form->findChildren<QWidget*>();
    components.prepend(form);
    for (QWidget* component : components) {
        for (const QByteArray& name : component->dynamicPropertyNames()) {
            const QString event = QString::fromLatin1(name);
            if (!event.startsWith(QLatin1String("On")))
                continue;
            const QString handler = component->property(name.constData()).toString();
            const QMetaMethod method = findHandler(form, component->objectName(), event, handler);
            // A form event on the form goes into the table. OnClick on a button is connected to
            // clicked, with the form as context, so the connection ends with the form. Anything
            // else, such as OnClick on the form or on a non-button, or OnShow on a child, is a
            // Binding failure.
            if (component == form && isFormEvent(event)) {
                formHandlers_.insert(event, method);
            } else if (auto* button = qobject_cast<QAbstractButton*>(component); button && !isFormEvent(event)) {
                QObject::connect(button, &QAbstractButton::clicked, form, [this, method, button] {
                    QObject* sender = button;
                    // The first slot is for the return value, null for a void handler; each
                    // following slot points at one argument, as qt_metacall expects.
                    void* argv[] = {nullptr, &sender};
                    Invoke(method, argv);
                });
            } else {
                fail(
                    QStringLiteral("%1.%2: the component cannot raise this event").arg(component->objectName(), event));
            }
        }
    }
}

void EventBinder::Fire(const char* event, QObject* sender) {
    const auto it = formHandlers_.constFind(QLatin1String(event));
    // An event the resource bound no handler to is ignored.
    if (it == formHandlers_.constEnd())
        return;
    void* argv[] = {nullptr, &sender};
    Invoke(*it, argv);
}

void EventBinder::FireKeyDown(QObject* sender, quint16& key, Qt::KeyboardModifiers shift) {
    const auto it = formHandlers_.constFind(QStringLiteral("OnKeyDown"));
    if (it == formHandlers_.constEnd())
        return;
    // The key is passed by address, so a handler that changes it, for example to 0, changes the
    // caller's variable.
    void* argv[] = {nullptr, &sender, &key, &shift};
    Invoke(*it, argv);
}

void EventBinder::Invoke(const QMetaMethod& method, void** argv) {
    // The form's own qt_metacall, which Q_OBJECT declares public, dispatches
    // in moc-generated code compiled into this program: an exception leaves
    // the handler through our own frames only. QMetaMethod::invoke would
    // take it through Qt's invoke machinery, which is not built to pass
    // exceptions on, and cannot hand a handler its Key by reference.
    try {
        form_->qt_metacall(QMetaObject::InvokeMetaMethod, method.methodIndex(), argv);
    } catch (...) {
        // The exception is shown, not passed on, so the event loop carries on after a failing
        // handler.
        if (TApplication* app = Application())
            app->HandleException(std::current_exception());
        else
            ShowException(std::current_exception());
    }
}

}  // namespace forms
