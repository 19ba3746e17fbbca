#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/ole/OleObject.h"
#include "platform/ole/Variant.h"

namespace resources {
class Stream;
}

namespace ole {

// The OLE document container: it loads an embedded object from a container
// stream, shows it in place and gives the object's automation interface.
class TOleContainer : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString AutoActivate READ AutoActivate WRITE SetAutoActivate)
public:
    static constexpr int VerbShow = -1;

    explicit TOleContainer(QWidget* parent = nullptr);
    ~TOleContainer() override;

    // Drops any object held, reads the container stream at the stream's
    // position, then creates the object from its storage through the class
    // registry.
    void LoadFromStream(resources::Stream& stream);
    void DoVerb(int verb);
    // The document's automation object; raises on an empty container.
    Variant OleObject() const;
    bool IsEmpty() const { return !object_; }
    std::uint32_t DrawAspect() const { return drawAspect_; }
    // The object's view while it is shown; it then stands in for the
    // container wherever the focus goes.
    QWidget* View() const { return view_.data(); }

    QString AutoActivate() const { return autoActivate_; }
    void SetAutoActivate(const QString& mode) { autoActivate_ = mode; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void DestroyObject();

    std::unique_ptr<ole::OleObject> object_;
    // The view's one owner is this container, its site and Qt parent; the
    // guard makes a view gone some other way read as none.
    QPointer<QWidget> view_;
    std::uint32_t drawAspect_ = 1;
    QString autoActivate_ = QStringLiteral("aaDoubleClick");
};

}  // namespace ole
