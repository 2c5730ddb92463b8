#include "app/ReportDisplay.h"

#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "config/NumberEntry.h"
#include "platform/Choices.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"

ReportState reportState;
ControlTable windowControls;

QWidget* ControlTable::form(Window window)
{
    QPointer<QWidget>& kept = forms_[int(window)];
    if (kept)
        return kept;
    cache_[int(window)].clear();
    const std::string_view name = windowName(window);
    const QLatin1String wanted(name.data(), qsizetype(name.size()));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == wanted) {
            kept = w;
            break;
        }
    }
    return kept;
}

QObject* ControlTable::find(Window window, std::string_view control)
{
    QWidget* form = this->form(window);
    if (!form)
        return nullptr;
    const QByteArray name = QByteArray::fromRawData(control.data(), qsizetype(control.size()));
    auto& cache = cache_[int(window)];
    const auto it = cache.constFind(name);
    if (it != cache.constEnd() && !it->isNull())
        return it->data();
    QObject* found = form->findChild<QObject*>(QLatin1String(control.data(), qsizetype(control.size())));
    cache.insert(QByteArray(control.data(), qsizetype(control.size())), found);
    return found;
}

namespace {

// A label with a buddy takes "&" for an accelerator; a report's "&" is text.
QString labelText(const QLabel* label, const QString& text)
{
    if (label->buddy()) {
        QString escaped = text;
        return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    }
    return text;
}

void setText(QObject* control, const QString& text)
{
    if (auto* panel = qobject_cast<Panel*>(control))
        panel->setCaption(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(labelText(label, text));
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(withDecimalSeparator(text)); // edits hold numbers, read back with the user's separator
}

void setColor(QObject* control, TColor color)
{
    if (auto* panel = qobject_cast<Panel*>(control))
        panel->setColor(color);
    else if (auto* lamp = qobject_cast<Lamp*>(control))
        lamp->setBrushColor(color);
}

void setIndex(QObject* control, int index)
{
    if (auto* box = qobject_cast<QComboBox*>(control))
        setComboIndex(box, index);
    else if (auto* group = qobject_cast<RadioGroup*>(control))
        group->setItemIndex(index);
}

} // namespace

void showReport(const ReportOutput& out, ControlTable& controls)
{
    for (int i = 0; i < out.itemCount(); ++i) {
        const ShownItem& item = out.item(i);
        QObject* control = controls.find(item.window, item.control.name());
        if (!control)
            continue;
        const std::string_view text = out.textOf(item);
        switch (item.effect) {
        case Effect::Text: setText(control, QString::fromLatin1(text.data(), qsizetype(text.size()))); break;
        case Effect::Color: setColor(control, TColor(item.value)); break;
        case Effect::Visible:
            if (auto* w = qobject_cast<QWidget*>(control))
                w->setVisible(item.value != 0);
            break;
        case Effect::Hint:
            if (auto* w = qobject_cast<QWidget*>(control)) {
                const QString hint = QString::fromLatin1(text.data(), qsizetype(text.size()));
                setHint(w, hint);
                // Read out with the control, so it changes with it.
                w->setAccessibleDescription(hint);
            }
            break;
        case Effect::Enabled:
            if (auto* a = qobject_cast<QAction*>(control))
                a->setEnabled(item.value != 0);
            else if (auto* w = qobject_cast<QWidget*>(control))
                w->setEnabled(item.value != 0);
            break;
        case Effect::Index: setIndex(control, item.value); break;
        case Effect::Checked:
            if (auto* b = qobject_cast<QAbstractButton*>(control))
                b->setChecked(item.value != 0);
            break;
        }
    }
}
