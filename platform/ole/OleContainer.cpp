#include "platform/ole/OleContainer.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <vector>

#include "platform/ole/AutomationError.h"
#include "platform/ole/ClassRegistry.h"
#include "platform/ole/CompoundFile.h"
#include "platform/resources/Stream.h"

namespace ole {
namespace {

// The container's own failures; the texts are the ones it has always shown.
constexpr HRESULT E_CONTAINER = 0x8004000F;

std::uint32_t readLittleEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

TOleContainer::TOleContainer(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

TOleContainer::~TOleContainer() { DestroyObject(); }

void TOleContainer::DestroyObject() {
    delete view_;
    view_ = nullptr;
    object_.reset();
}

void TOleContainer::LoadFromStream(resources::Stream& stream) {
    DestroyObject();
    std::uint8_t header[StreamHeaderSize];
    if (stream.read(header) != StreamHeaderSize || readLittleEndian32(header) != StreamSignature)
        throw AutomationError(E_CONTAINER, "Invalid stream format");
    const std::uint32_t aspect = readLittleEndian32(header + 4);
    const std::uint32_t dataSize = readLittleEndian32(header + 8);
    if (dataSize > stream.size() - stream.position())
        throw AutomationError(E_CONTAINER, "Invalid stream format: the object's data runs past the end of the stream");

    std::vector<std::uint8_t> storage(dataSize);
    stream.readExactly(storage);
    const CompoundFile file(storage);
    object_ = ClassRegistry::instance().create(file.rootClassId(), storage);
    drawAspect_ = aspect;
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
    // No menu of the object's verbs unless asked for; the object offers none.
    event->accept();
}

}  // namespace ole
