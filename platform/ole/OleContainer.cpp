#include "platform/ole/OleContainer.h"

#include <QContextMenuEvent>
#include <QPainter>

#include "platform/ole/AutomationError.h"
#include "platform/ole/ClassRegistry.h"
#include "platform/ole/CompoundFile.h"
#include "platform/ole/ContainerStreamFormat.h"

namespace ole {

TOleContainer::TOleContainer(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

TOleContainer::~TOleContainer() { DestroyObject(); }

void TOleContainer::DestroyObject() {
    setFocusProxy(nullptr);
    delete view_.data();
    object_.reset();
}

void TOleContainer::LoadFromStream(resources::Stream& stream) {
    DestroyObject();
    const ContainedObject contained = readContainerStream(stream);
    const CompoundFile file(contained.storage);
    object_ = ClassRegistry::instance().create(file.rootClassId(), contained.storage);
    drawAspect_ = contained.drawAspect;
    update();
}

void TOleContainer::DoVerb(int verb) {
    if (!object_)
        throw AutomationError(OLE_E_BLANK, "Operation not allowed on an empty OLE container");
    if (verb != VerbShow && verb != 0)
        throw AutomationError(E_INVALIDARG, "Unknown OLE verb " + std::to_string(verb));
    if (!view_) {
        view_ = object_->createView(this);
        view_->setGeometry(rect());
        view_->show();
        // Once the object is shown the user works in its view: the focus
        // given to the container, by Tab, Back-Tab or a call, goes straight
        // there, so the container is no stop of its own, which a screen
        // reader would present as an empty pane. The view takes the
        // container's place in the tab order (made later, it would come
        // last). A view that takes no focus leaves the container as the stop.
        if (view_->focusPolicy() & Qt::TabFocus) {
            QWidget::setTabOrder(this, view_);
            setFocusProxy(view_);
        }
    }
    view_->setFocus(Qt::OtherFocusReason);
}

Variant TOleContainer::OleObject() const {
    if (!object_)
        throw AutomationError(OLE_E_BLANK, "Operation not allowed on an empty OLE container");
    return Variant::fromDispatch(object_->document());
}

void TOleContainer::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Activation on focus shows the object in place; it is only the first
    // activation that has anything to do.
    if (autoActivate_ == QLatin1String("aaGetFocus") && object_ && !view_)
        DoVerb(VerbShow);
}

void TOleContainer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (view_)
        view_->setGeometry(rect());
}

void TOleContainer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().mid().color());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TOleContainer::contextMenuEvent(QContextMenuEvent* event) {
    // Never a menu of the object's verbs: the main form wants none, and the
    // object offers none.
    event->accept();
}

}  // namespace ole
