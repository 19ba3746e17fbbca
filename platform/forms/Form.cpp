#include "platform/forms/Form.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/forms/Application.h"
#include "platform/forms/FormAccessibility.h"
#include "platform/forms/FormLoader.h"

namespace forms {
namespace {

quint16 virtualKey(const QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return VK_RETURN;
    if (key == Qt::Key_Escape)
        return VK_ESCAPE;
    if (key == Qt::Key_Tab)
        return 9;
    if (key == Qt::Key_Space)
        return 32;
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<quint16>(key);  // the same codes as the virtual keys
    return 0;
}

}  // namespace

TForm::TForm(const QString& formClass) : QWidget(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    InstallFormAccessibility();
    LoadFormResource(this, formClass);
}

TForm::~TForm() = default;

void TForm::Loaded() {
    binder_.Bind(this);
    loaded_ = true;
}

void TForm::centerOnScreen() {
    if (positioned_ || property("Position").toString() != QLatin1String("poScreenCenter"))
        return;
    positioned_ = true;
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // On a screen smaller than the design (a laptop at a scale of 2), a
    // window that may be resized is made to fit; centred as it was, it would
    // lose its title bar and first controls past the top and left edges.
    const QSize frameExtra = frameGeometry().size() - size();
    if (minimumSize() != maximumSize())
        resize(size().boundedTo(available.size() - frameExtra).expandedTo(minimumSize()));
    QRect frame = frameGeometry();
    frame.moveCenter(available.center());
    // What still does not fit goes past the right and bottom edges, never
    // past the top and left ones.
    frame.moveTopLeft(QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top())));
    move(frame.topLeft());
}

void TForm::Show() {
    centerOnScreen();
    show();
    raise();
    activateWindow();
}

void TForm::ShowModal() {
    // Already open: its own loop is running further up the stack.
    if (modalLoop_)
        return;
    // Other forms belong to the main form's window, as dialogs do.
    if (TApplication* app = Application(); app && app->MainForm() && app->MainForm() != this && !parentWidget()) {
        const Qt::WindowFlags flags = windowFlags();
        setParent(app->MainForm());
        setWindowFlags(flags | Qt::Dialog);
    }
    setWindowModality(Qt::ApplicationModal);
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    QEventLoop loop;
    modalLoop_ = &loop;
    Show();
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    hide();
    // The window the dialog stood over becomes active again, with the focus
    // on its focused control (which a handler may have changed meanwhile).
    QWidget* back = previouslyActive ? previouslyActive.data() : parentWidget();
    if (back && back->isVisible())
        back->activateWindow();
}

void TForm::Close() {
    if (modalLoop_) {
        modalLoop_->exit(0);
        return;
    }
    hide();
    if (isMainForm_)
        if (TApplication* app = Application())
            app->Terminate();
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when the window is
    // restored from minimised: the form was shown all along, so it is no new
    // showing.
    if (event->spontaneous() || !loaded_ || !binder_.IsBound("OnShow"))
        return;
    // Raised once the window is on screen, so that a modal form opened from
    // the handler stands over a visible window.
    QTimer::singleShot(0, this, [this] { binder_.Fire("OnShow", this); });
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (loaded_)
        binder_.Fire("OnResize", this);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    quint16 key = virtualKey(event);
    if (key == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    binder_.FireKeyDown(this, key, event->modifiers());
    if (key == VK_RETURN) {
        clickDefaultButton();
        key = 0;
    }
    if (key == 0)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TForm::clickDefaultButton() {
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
}

void TForm::closeEvent(QCloseEvent* event) {
    // A window without caption buttons is left only through its own buttons.
    if (property("BorderIcons").toString().remove(QLatin1Char(' ')) == QLatin1String("[]") && modalLoop_) {
        event->ignore();
        return;
    }
    event->accept();
    Close();
}

}  // namespace forms
