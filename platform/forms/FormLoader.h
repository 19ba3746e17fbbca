#pragma once

#include <QString>

class QWidget;

namespace forms {

// Builds the component tree of form resource ":/forms/<formClass>.ui" into
// `form` itself (the resource's top-level widget is the form) and realises
// the design properties that Qt lacks. Raises moravel::Error(errc::FormResource)
// when the resource is missing or cannot be built.
void LoadFormResource(QWidget* form, const QString& formClass);

}  // namespace forms
