#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace forms {

// Component classes that form resources may name beyond Qt's own widgets.
// The framework's panels and radio groups are always known; layers above
// register their own (the OLE container) before the first form is created.
using ComponentFactory = std::function<QWidget*(QWidget* parent)>;

void RegisterComponentClass(const QString& className, ComponentFactory factory);
// Null when the class is not registered.
QWidget* CreateComponent(const QString& className, QWidget* parent);

template <class T>
void RegisterComponentClass(const QString& className) {
    RegisterComponentClass(className, [](QWidget* parent) -> QWidget* { return new T(parent); });
}

}  // namespace forms
