#include "platform/forms/FormLoader.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QUiLoader>
#include <QWidget>

#include "platform/errors/Error.h"
#include "platform/forms/ComponentClasses.h"
#include "platform/forms/DesignProperties.h"

namespace forms {
namespace {

// Hands the form itself out as the resource's top-level widget, and creates
// the framework's own component classes.
class Loader : public QUiLoader {
public:
    explicit Loader(QWidget* form) : form_(form) {}

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        if (!rootGiven_) {
            rootGiven_ = true;
            form_->setObjectName(name);
            return form_;
        }
        QWidget* widget = CreateComponent(className, parent);
        if (!widget)
            widget = QUiLoader::createWidget(className, parent, name);
        if (widget)
            widget->setObjectName(name);
        return widget;
    }

private:
    QWidget* form_;
    bool rootGiven_ = false;
};

[[noreturn]] void fail(const QString& formClass, const QString& why) {
    throw moravel::Error(moravel::errc::FormResource,
                         QStringLiteral("Form resource %1: %2").arg(formClass, why).toStdString());
}

}  // namespace

void LoadFormResource(QWidget* form, const QString& formClass) {
    QFile file(QStringLiteral(":/forms/%1.ui").arg(formClass));
    if (!file.open(QIODevice::ReadOnly))
        fail(formClass, QStringLiteral("not found"));
    // Forms use Qt's own widgets and the framework's; Designer plugins would
    // only drag in Qt Quick and friends at every start. The loader loads them
    // as it is constructed, from under the library paths, so those are empty
    // until it stands.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    Loader loader(form);
    QCoreApplication::setLibraryPaths(libraryPaths);
    loader.clearPluginPaths();
    QWidget* root = loader.load(&file, nullptr);
    if (root != form)
        fail(formClass, loader.errorString().isEmpty() ? QStringLiteral("cannot be built") : loader.errorString());
    ApplyDesignProperties(form);
}

}  // namespace forms
