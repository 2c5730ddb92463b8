/*
 * Writes what reports say into named controls and can later undo it. Each item goes through
 * showItem(), which has the ControlTable look up the control. The first lookup also records how
 * the control looked, so it has to come before the first write. Items for a window not made yet
 * are held back until fillLate() writes them into it. restoreStartState() puts the recorded looks
 * back. The control's type, found by qobject_cast, decides which setter is used.
 */
#include "app/ReportDisplay.h"

#include <algorithm>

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

namespace {

QString textOf(const QObject* control)
{
    if (auto* panel = qobject_cast<const Panel*>(control))
        return panel->caption();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    return {};
}

// Reads the properties that restore() writes, so one added here belongs there too. What the
// control's type lacks keeps its default, such as color -1 or index -1. Null gives all defaults,
// since qobject_cast passes null through.
StartState startStateOf(const QObject* control)
{
    StartState s;
    s.text = textOf(control);
    if (auto* panel = qobject_cast<const Panel*>(control))
        s.color = int32_t(panel->color());
    else if (auto* lamp = qobject_cast<const Lamp*>(control))
        s.color = int32_t(lamp->brushColor());
    if (auto* w = qobject_cast<const QWidget*>(control)) {
        // isHidden() is the widget's own flag. isVisible() would also be false while the window
        // itself is not shown, and restoring that would hide the control for good.
        s.hidden = w->isHidden();
        s.statusTip = w->statusTip();
        s.toolTip = w->toolTip();
        s.accessibleDescription = w->accessibleDescription();
        // Its own switch: a control in a disabled group is not disabled itself.
        s.enabled = !w->testAttribute(Qt::WA_ForceDisabled);
    } else if (auto* a = qobject_cast<const QAction*>(control)) {
        s.enabled = a->isEnabled();
    }
    if (auto* box = qobject_cast<const QComboBox*>(control))
        s.index = comboIndex(box);
    else if (auto* group = qobject_cast<const RadioGroup*>(control))
        s.index = group->itemIndex();
    if (auto* b = qobject_cast<const QAbstractButton*>(control))
        s.checked = b->isChecked();
    return s;
}

// Puts back what startStateOf() found, as it was: texts with their
// accelerators, hints with their pop-ups.
void restore(QObject* control, const StartState& s)
{
    if (auto* panel = qobject_cast<Panel*>(control)) {
        panel->setCaption(s.text);
        panel->setColor(TColor(s.color));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        // Set directly, not through labelText(): an "&" in the start text marks the accelerator,
        // and doubling it would show it as a character.
        label->setText(s.text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(s.text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(s.text);
    } else if (auto* lamp = qobject_cast<Lamp*>(control)) {
        lamp->setBrushColor(TColor(s.color));
    }
    if (auto* w = qobject_cast<QWidget*>(control)) {
        w->setHidden(s.hidden);
        w->setStatusTip(s.statusTip);
        w->setToolTip(s.toolTip);
        w->setAccessibleDescription(s.accessibleDescription);
        w->setEnabled(s.enabled);
    } else if (auto* a = qobject_cast<QAction*>(control)) {
        a->setEnabled(s.enabled);
    }
    if (auto* box = qobject_cast<QComboBox*>(control))
        setComboIndex(box, s.index);
    else if (auto* group = qobject_cast<RadioGroup*>(control))
        group->setItemIndex(s.index);
    if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->setChecked(s.checked);
}

} // namespace

// Gives the window, or null while it is not made. The QPointer turns null when the window is
// destroyed, so the next call asks windows_ again.
QWidget* ControlTable::form(Window window)
{
    // A reference, so that the assignment below fills the slot in forms_.
    QPointer<QWidget>& kept = forms_[int(window)];
    if (kept)
        return kept;
    if (absent_[int(window)])
        return nullptr;
    // Entries kept so far belong to an earlier window. The new one's controls must have their own
    // start states recorded.
    cache_[int(window)].clear();
    kept = windows_(window);
    absent_[int(window)] = !kept;
    return kept;
}

// Finds a control by object name at any depth in the window. A kept entry counts while its control
// lives; otherwise the window is searched again and the start state taken afresh. A name that is
// not found is kept with a null pointer, so it is searched for at each call.
QObject* ControlTable::find(Window window, std::string_view control)
{
    QWidget* form = this->form(window);
    if (!form)
        return nullptr;
    // Wraps the caller's characters without copying them, which is enough for a lookup.
    const QByteArray name = QByteArray::fromRawData(control.data(), qsizetype(control.size()));
    auto& cache = cache_[int(window)];
    const auto it = cache.constFind(name);
    if (it != cache.constEnd() && !it->control.isNull())
        return it->control.data();
    QObject* found = form->findChild<QObject*>(QLatin1String(control.data(), qsizetype(control.size())));
    // The key is a real copy here, because it outlives the caller's characters. The start state is
    // read now, before the caller can write to the control.
    cache.insert(QByteArray(control.data(), qsizetype(control.size())), Kept{found, startStateOf(found)});
    return found;
}

// Call this once windows_ can return the window. If it were still missing, showItem() would hand
// each item back to heldBack_ while forEach() is walking it. The items are not removed here;
// restoreStartState() or forgetHeldBack() drops them.
void ControlTable::fillLate(Window window)
{
    // Without this, form() would go on answering null for a window that now exists.
    std::fill(std::begin(absent_), std::end(absent_), false);
    heldBack_.forEach([&](Window w, Effect effect, std::string_view control, int32_t value, std::string_view text) {
        if (w == window)
            showItem(w, effect, control, value, text, *this);
    });
}

void ControlTable::restoreStartState()
{
    // Otherwise a window made later would be filled with reports from before the reset.
    heldBack_.clear();
    // The entries stay in the cache with their start states, so later reports can be undone again.
    // Controls destroyed meanwhile have a null pointer and are skipped.
    for (auto& cache : cache_)
        for (const Kept& kept : std::as_const(cache))
            if (kept.control)
                restore(kept.control.data(), kept.start);
}

namespace {

// A label with a buddy takes "&" for an accelerator; a report's "&" is text.
QString labelText(const QLabel* label, const QString& text)
{
    if (label->buddy()) {
        // replace() changes the string it is called on, hence the copy. "A&B" becomes "A&&B",
        // which the label draws as "A&B".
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

// Text and Hint use `text`, the other effects use `value`, where nonzero means on for Visible,
// Enabled and Checked. An effect that the control's type does not support does nothing.
void showItem(Window window, Effect effect, std::string_view name, int32_t value, std::string_view text,
              ControlTable& controls)
{
    if (!controls.windowMade(window)) {
        controls.holdBack(window, effect, name, value, text);
        return;
    }
    QObject* control = controls.find(window, name);
    // In a window that exists, an unknown name is dropped, not held back.
    if (!control)
        return;
    switch (effect) {
    // The length is passed along because a string_view need not end in a zero byte.
    case Effect::Text: setText(control, QString::fromLatin1(text.data(), qsizetype(text.size()))); break;
    case Effect::Color: setColor(control, TColor(value)); break;
    case Effect::Visible:
        if (auto* w = qobject_cast<QWidget*>(control))
            w->setVisible(value != 0);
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
        // A QAction is not a QWidget, so it needs its own branch.
        if (auto* a = qobject_cast<QAction*>(control))
            a->setEnabled(value != 0);
        else if (auto* w = qobject_cast<QWidget*>(control))
            w->setEnabled(value != 0);
        break;
    case Effect::Index: setIndex(control, value); break;
    case Effect::Checked:
        if (auto* b = qobject_cast<QAbstractButton*>(control))
            b->setChecked(value != 0);
        break;
    }
}

void showReport(const ReportOutput& out, ControlTable& controls)
{
    // Items are applied in order, so the last one for the same control and effect wins.
    for (int i = 0; i < out.itemCount(); ++i) {
        const ShownItem& item = out.item(i);
        showItem(item.window, item.effect, item.control.name(), item.value, out.textOf(item), controls);
    }
}
