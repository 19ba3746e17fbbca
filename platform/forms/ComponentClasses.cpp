/*
 * Maps a component class name from a form resource to a factory that builds that widget under a
 * given parent. The registry is a function-local static, seeded with the panel and radio group on
 * first use, and each later registration adds a name to the same table.
 */
#include "platform/forms/ComponentClasses.h"

#include <QHash>

#include "platform/forms/Panel.h"
#include "platform/forms/RadioGroup.h"

namespace forms {
namespace {
QHash<QString, ComponentFactory>& classes() {
    static QHash<QString, ComponentFactory> registry{
        {QStringLiteral("TPanel"), [](QWidget* parent) -> QWidget* { return new TPanel(parent); }},
        {QStringLiteral("TRadioGroup"), [](QWidget* parent) -> QWidget* { return new TRadioGroup(parent); }},
    };
    return registry;
}
}  // namespace

void RegisterComponentClass(const QString& className, ComponentFactory factory) {
    classes().emplace(className, std::move(factory));
}

QWidget* CreateComponent(const QString& className, QWidget* parent) {
    const auto it = classes().constFind(className);
    // An unregistered name yields null, so the caller decides how to report a class the resource
    // names but nobody registered.
    return it == classes().constEnd() ? nullptr : (*it)(parent);
}

}  // namespace forms
