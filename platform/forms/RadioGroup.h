#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QList>
#include <QRadioButton>
#include <QStringList>

namespace forms {

// A captioned group of radio buttons built from a list of items, whose
// ItemIndex is -1 while none is chosen (a plain button group cannot uncheck).
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QStringList Items() const { return items_; }
    void SetItems(const QStringList& items);
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const { return buttons_.value(index); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QStringList items_;
    QList<QRadioButton*> buttons_;
    QButtonGroup group_;
};

}  // namespace forms
