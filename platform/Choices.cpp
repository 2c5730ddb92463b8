#include "platform/Choices.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QVBoxLayout>

int comboIndex(const QComboBox* combo)
{
    return combo->currentIndex();
}

void setComboIndex(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

QComboBox* makeChoiceCombo(QWidget* parent, const QStringList& items, const QString& placeholder)
{
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    combo->setPlaceholderText(placeholder);
    combo->setCurrentIndex(-1);
    return combo;
}

RadioGroup::RadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
    , buttons_(new QButtonGroup(this))
    , layout_(new QVBoxLayout(this))
{
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) {
        noteIndex();
        emit clicked(id);
    });
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool) { noteIndex(); });
}

void RadioGroup::setItems(const QStringList& items)
{
    for (QAbstractButton* button : buttons_->buttons()) {
        buttons_->removeButton(button);
        delete button;
    }
    items_ = items;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        layout_->addWidget(button);
    }
    noteIndex();
}

int RadioGroup::itemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < count()) {
        buttons_->button(index)->setChecked(true);
        return;
    }
    // An exclusive group will not let its last button go off.
    if (QAbstractButton* on = buttons_->checkedButton()) {
        buttons_->setExclusive(false);
        on->setChecked(false);
        buttons_->setExclusive(true);
    }
}

void RadioGroup::noteIndex()
{
    const int index = itemIndex();
    if (index == lastIndex_)
        return;
    lastIndex_ = index;
    emit changed(index);
}
