/*
 * Builds drop-down lists and radio groups whose choice is an index. In a RadioGroup the button ids
 * are the row numbers, so the button group, rows_ and notes_ are indexed alike, and setItems
 * rebuilds them together. Clicks, toggles and rebuilds all go through noteIndex, which emits
 * changed only when the index differs from lastIndex_.
 */
#include "platform/Choices.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

int comboIndex(const QComboBox* combo)
{
    return combo->currentIndex();
}

void setComboIndex(QComboBox* combo, int index)
{
    // With three items, 2 is taken and 3 becomes −1.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

QComboBox* makeChoiceCombo(QWidget* parent, const QStringList& items, const QString& placeholder)
{
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    combo->setPlaceholderText(placeholder);
    // Adding items to an empty list selects the first, so the choice is cleared after them; the
    // placeholder shows only at −1.
    combo->setCurrentIndex(-1);
    return combo;
}

namespace {

// Text between the window's text and its background: a remark, still easy
// to read, where the disabled colour is too faint.
QPalette dimmedText(QPalette palette)
{
    const QColor text = palette.color(QPalette::WindowText);
    const QColor back = palette.color(QPalette::Window);
    // Three parts text to two parts background in each channel: black on white gives (0 × 3 + 255
    // × 2) / 5 = 102.
    palette.setColor(QPalette::WindowText, QColor((text.red() * 3 + back.red() * 2) / 5,
                                                  (text.green() * 3 + back.green() * 2) / 5,
                                                  (text.blue() * 3 + back.blue() * 2) / 5));
    return palette;
}

} // namespace

RadioGroup::RadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
    , buttons_(new QButtonGroup(this))
    , layout_(new QVBoxLayout(this))
{
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) {
        noteIndex();
        emit clicked(id);
    });
    // Moving the choice toggles two buttons, the old one off and the new one on; noteIndex drops
    // the repeat.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool) { noteIndex(); });
}

void RadioGroup::setItems(const QStringList& items)
{
    for (QAbstractButton* button : buttons_->buttons()) {
        buttons_->removeButton(button);
        delete button;
    }
    for (QLabel* note : notes_)
        delete note;
    // A layout does not own its widgets, so the buttons and remarks are deleted one by one;
    // deleting a row also takes it out of layout_.
    for (QHBoxLayout* row : rows_)
        delete row;
    rows_.clear();
    notes_.clear();
    items_ = items;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        auto* note = new QLabel(this);
        note->setPalette(dimmedText(note->palette()));
        note->hide();
        auto* row = new QHBoxLayout;
        row->addWidget(button);
        row->addWidget(note);
        row->addStretch();
        layout_->addLayout(row);
        rows_.push_back(row);
        notes_.push_back(note);
    }
    // Taking out a checked button toggles nothing, so the loss of the choice is reported here.
    noteIndex();
}

void RadioGroup::setNote(int index, const QString& note)
{
    if (index < 0 || index >= count())
        return;
    notes_[size_t(index)]->setText(note);
    notes_[size_t(index)]->setVisible(!note.isEmpty());
    buttons_->button(index)->setAccessibleDescription(note);
    // The buttons of rows with a remark as wide as the widest of them.
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        if (!notes_[size_t(i)]->text().isEmpty())
            widest = std::max(widest, buttons_->button(i)->sizeHint().width());
    // With hints of 80 and 120 beside remarks, both buttons get 120. The hint does not depend on
    // this minimum, so the column can shrink again when a remark is cleared.
    for (int i = 0; i < count(); ++i)
        buttons_->button(i)->setMinimumWidth(notes_[size_t(i)]->text().isEmpty() ? 0 : widest);
}

QString RadioGroup::note(int index) const
{
    return index >= 0 && index < count() ? notes_[size_t(index)]->text() : QString();
}

void RadioGroup::putUnder(int index, QWidget* widget)
{
    if (index < 0 || index >= count())
        return;
    auto* row = new QHBoxLayout;
    const QStyle* s = style();
    // The indicator's width plus the gap after it is where the button's text starts.
    row->addSpacing(s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing));
    row->addWidget(widget);
    // The row is looked up because widgets put under earlier rows shift its position.
    layout_->insertLayout(layout_->indexOf(rows_[size_t(index)]) + 1, row);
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
    // Stored before the signal, so a slot that sets another index is compared with the new value.
    lastIndex_ = index;
    emit changed(index);
}
