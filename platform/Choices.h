#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QComboBox;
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

signals:
    // Only when a person picks a button.
    void clicked(int index);
    // Whenever the index changes, by a person or by the program.
    void changed(int index);

private:
    QStringList items_;
    QButtonGroup* buttons_;
    QVBoxLayout* layout_;
    int lastIndex_ = -1;
    void noteIndex();
};
