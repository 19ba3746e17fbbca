// A Qt input plugin in name only: the package test loads it into the installed
// program from outside (QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS =
// moravelshown:FILE), so that it can tell when a dialog is on screen without
// the program carrying anything for tests. When the first modal window is
// exposed, its title goes to FILE, which appears whole or not at all.

#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QWindow>

namespace {

class ShownProbe : public QObject {
public:
    explicit ShownProbe(QString report) : report_(std::move(report)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose)
            return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (window == nullptr || !window->isExposed() || window->modality() == Qt::NonModal)
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        const QString partial = report_ + QStringLiteral(".partial");
        QFile file(partial);
        if (file.open(QIODevice::WriteOnly) && file.write(window->title().toUtf8() + '\n') > 0) {
            file.close();
            QFile::rename(partial, report_);
        }
        return false;
    }

private:
    QString report_;
};

}  // namespace

class ShownProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ShownProbe.json")

public:
    QObject* create(const QString&, const QString& report) override {
        auto* probe = new ShownProbe(report);
        QCoreApplication::instance()->installEventFilter(probe);
        return probe;
    }
};

#include "ShownProbe.moc"
