#pragma once

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// Lists whose index is a code: −1 means nothing is chosen, and an index
// outside the list chooses nothing rather than keeping the old choice.

int comboIndex(const QComboBox* combo);
void setComboIndex(QComboBox* combo, int index);
// A drop-down list showing `placeholder` ("not set", "Don't Set") while
// nothing is chosen; it starts that way.
QComboBox* makeChoiceCombo(QWidget* parent, const QStringList& items, const QString& placeholder);

// A titled group of radio buttons with an item index.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QString& title = {}, QWidget* parent = nullptr);

    // Replaces the buttons; nothing is chosen afterwards.
    void setItems(const QStringList& items);
    QStringList items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }
    // −1 when no button is on.
    int itemIndex() const;
    // −1 or an index outside the list turns every button off.
    void setItemIndex(int index);
    // A dimmed remark beside a row ("not present"), told to screen readers
    // as the button's description; the remarks line up.
    void setNote(int index, const QString& note);
    QString note(int index) const;
    // A widget that belongs to a row (the field its address is typed in),
    // right under it and indented to its text.
    void putUnder(int index, QWidget* widget);

signals:
    // Only when a person picks a button.
    void clicked(int index);
    // Whenever the index changes, by a person or by the program.
    void changed(int index);

private:
    QStringList items_;
    QButtonGroup* buttons_;
    QVBoxLayout* layout_;
    std::vector<QHBoxLayout*> rows_;
    std::vector<QLabel*> notes_;
    int lastIndex_ = -1;
    void noteIndex();
};
