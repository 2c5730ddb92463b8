// The builder that walks a window's table of controls.
#include "platform/FormTable.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Choices.h"
#include "platform/Panel.h"

namespace form_detail {

namespace {

QStringList rowTexts(std::span<const char* const> items)
{
    QStringList rows;
    rows.reserve(qsizetype(items.size()));
    for (const char* item : items)
        rows << QString::fromUtf8(item);
    return rows;
}

} // namespace

QWidget* makeChoice(QWidget* parent, const FormControl& c)
{
    return makeChoiceCombo(parent, rowTexts(c.items), QString::fromUtf8(c.placeholder));
}

QWidget* makeRadioGroup(QWidget* parent, const FormControl& c)
{
    // The title stays empty here; dress sets it from the row's text.
    auto* group = new RadioGroup(QString(), parent);
    group->setItems(rowTexts(c.items));
    return group;
}

} // namespace form_detail

namespace form_walk {

// What one table row became. A widget row has a widget that is also the owner, and a layout if it
// asks for one; a layout row has no widget; a stretch row leaves all three pointers null.
struct Made {
    const FormControl* control;
    QWidget* widget = nullptr;
    QLayout* layout = nullptr; // its own, or the one it is
    QWidget* owner = nullptr;  // the widget its controls are made in
};

// A layout made on a widget installs itself there; one made on null waits until place() adds it to
// another layout.
QLayout* newLayout(FormLayout kind, QWidget* on)
{
    switch (kind) {
    case FormLayout::Grid: return new QGridLayout(on);
    case FormLayout::Form: return new QFormLayout(on);
    case FormLayout::VBox: return new QVBoxLayout(on);
    case FormLayout::HBox: return new QHBoxLayout(on);
    case FormLayout::None: break;
    }
    return nullptr;
}

void setUpLayout(QLayout* layout, const FormControl& c)
{
    if (!layout)
        return;
    // A negative value keeps the style's own. Only the first margin is tested, so a row gives all
    // four or none.
    if (c.margins[0] >= 0)
        layout->setContentsMargins(c.margins[0], c.margins[1], c.margins[2], c.margins[3]);
    if (c.spacing >= 0)
        layout->setSpacing(c.spacing);
    if (c.fixedSize)
        layout->setSizeConstraint(QLayout::SetFixedSize);
}

// A RadioGroup is a QGroupBox, so its text becomes the title. Kinds not listed here ignore the
// text.
void setText(QWidget* w, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
}

// Applies the row's optional settings; a null pointer, a false flag or a negative frame style
// leaves the widget's default. It runs before the row's keep and clicked functions, which
// therefore get a widget already named and filled.
void dress(QWidget* w, const FormControl& c)
{
    if (c.name)
        w->setObjectName(QLatin1StringView(c.name));
    if (c.text)
        setText(w, QString::fromUtf8(c.text));
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (c.wrapped)
            label->setWordWrap(true);
        if (c.selectable)
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // A QLabel is a QFrame too, so labels can have a frame.
    if (auto* frame = qobject_cast<QFrame*>(w); frame && c.frameStyle >= 0)
        frame->setFrameStyle(c.frameStyle);
    // In a QDialog, push buttons are auto-default and Enter may press them; this takes the button
    // out of that.
    if (auto* button = qobject_cast<QPushButton*>(w); button && c.plainButton)
        button->setAutoDefault(false);
    if (c.accessible)
        w->setAccessibleName(QString::fromUtf8(c.accessible));
    if (c.hint)
        setHint(w, QString::fromUtf8(c.hint));
    if (c.disabled)
        w->setEnabled(false);
    if (c.hidden)
        w->hide();
}

// Works in three passes: make every row, join labels to their buddies, then place everything.
// Parents are looked up during the first pass, so a parent's row must come before the rows inside
// it. Buddies are looked up after it, so a label may come before its field.
class FormBuilder {
public:
    FormBuilder(QWidget* window, QObject* owner, std::span<const FormControl> table)
        : window_(window), owner_(owner), table_(table)
    {
        made_.reserve(table.size());
    }

    void build()
    {
        for (const FormControl& c : table_)
            make(c);
        // Only a row whose widget is a QLabel may name a buddy, as the cast does not check.
        for (const Made& m : made_)
            if (m.control->buddy)
                static_cast<QLabel*>(m.widget)->setBuddy(find(m.control->buddy)->widget);
        place();
    }

private:
    // Searches the rows made so far, so the first of two equal names wins. An unknown name ends
    // the program in qFatal, which is why callers use the result without a null test.
    const Made* find(const char* name) const
    {
        for (const Made& m : made_)
            if (m.control->name && std::strcmp(m.control->name, name) == 0)
                return &m;
        qFatal("A form's table names no control %s", name);
    }

    // The widget a row's controls are made in.
    QWidget* ownerOf(const char* parent) const
    {
        return parent ? find(parent)->owner : window_;
    }

    void make(const FormControl& c)
    {
        Made m{&c};
        QWidget* owner = ownerOf(c.parent);
        switch (c.kind) {
        case FormControl::Kind::Widget:
            m.widget = m.owner = c.make(owner, c);
            dress(m.widget, c);
            if (c.keep)
                c.keep(owner_, m.widget);
            if (c.clicked)
                c.clicked(owner_, m.widget);
            m.layout = newLayout(c.layout, m.widget);
            break;
        case FormControl::Kind::Layout:
            // The window's own, or one that goes into another layout.
            m.layout = newLayout(c.layout, c.parent ? nullptr : window_);
            // A layout cannot be a widget's parent, so controls inside it are made in the widget
            // around it.
            m.owner = owner;
            break;
        case FormControl::Kind::Stretch:
            break;
        }
        setUpLayout(m.layout, c);
        made_.push_back(m);
    }

    // The layout a row lies in: its container's, or none.
    QLayout* containerLayout(const FormControl& c) const
    {
        // Asked only once all rows are made, so the window's layout row may stand anywhere among
        // the top-level rows.
        if (!c.parent)
            return window_->layout();
        return find(c.parent)->layout;
    }

    // The container decides what a place means: x, y, width and height without a layout; row,
    // column and their spans in a grid; row and column in a form; order and stretch in a box.
    void place()
    {
        struct InBox {
            QBoxLayout* box;
            const Made* made;
        };
        std::vector<InBox> boxed;
        for (const Made& m : made_) {
            const FormControl& c = *m.control;
            const FormPlace& p = c.place;
            QLayout* into = containerLayout(c);
            // The window's own layout was installed when it was made.
            if (c.kind == FormControl::Kind::Layout && !c.parent)
                continue;
            if (!into) {
                // A negative width lets the contents decide the size: 10, 20, −1 puts the widget
                // at (10, 20) and adjusts it.
                if (p.c < 0) {
                    m.widget->move(p.a, p.b);
                    m.widget->adjustSize();
                } else {
                    m.widget->setGeometry(p.a, p.b, p.c, p.d);
                }
            } else if (auto* grid = qobject_cast<QGridLayout*>(into)) {
                if (m.widget)
                    grid->addWidget(m.widget, p.a, p.b, p.c, p.d, p.align);
                else
                    grid->addLayout(m.layout, p.a, p.b, p.c, p.d, p.align);
            } else if (auto* form = qobject_cast<QFormLayout*>(into)) {
                const auto role = p.b == 0 ? QFormLayout::LabelRole : QFormLayout::FieldRole;
                if (m.widget)
                    form->setWidget(p.a, role, m.widget);
                else
                    form->setLayout(p.a, role, m.layout);
            } else {
                // Boxes append in call order, so their rows wait here to be sorted. made_ no
                // longer grows, so the pointers into it hold.
                boxed.push_back({static_cast<QBoxLayout*>(into), &m});
            }
        }
        // A box takes its rows in the order of their positions; boxes in
        // the order they are first met.
        auto boxRank = [&](const QBoxLayout* box) {
            return std::find_if(boxed.begin(), boxed.end(), [box](const InBox& b) { return b.box == box; }) - boxed.begin();
        };
        // A copy is sorted because boxRank searches `boxed`, whose order must not change
        // meanwhile.
        std::vector<InBox> ordered = boxed;
        std::stable_sort(ordered.begin(), ordered.end(), [&](const InBox& x, const InBox& y) {
            const auto rx = boxRank(x.box), ry = boxRank(y.box);
            // Rows at positions 2, 0, 1 of one box are added as 0, 1, 2; the stable sort keeps
            // equal positions in table order.
            return rx != ry ? rx < ry : x.made->control->place.a < y.made->control->place.a;
        });
        for (const InBox& b : ordered) {
            const FormPlace& p = b.made->control->place;
            // The widget is tested first because a widget row may have a layout too, already
            // installed on it. A row with neither is a stretch.
            if (b.made->widget)
                b.box->addWidget(b.made->widget, p.b, p.align);
            else if (b.made->layout)
                b.box->addLayout(b.made->layout, p.b);
            else
                b.box->addStretch(p.b);
        }
    }

    QWidget* window_;
    QObject* owner_;
    std::span<const FormControl> table_;
    std::vector<Made> made_;
};

} // namespace form_walk

void buildForm(QWidget* window, QObject* owner, std::span<const FormControl> table)
{
    // The builder lasts only for this call; `owner` is just handed to the rows' keep and clicked
    // functions.
    form_walk::FormBuilder(window, owner, table).build();
}
