#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QString>

#include <span>
#include <type_traits>

class QComboBox;
class QWidget;
class RadioGroup;

// A window's controls as one table, walked by `buildForm`: each row a
// control (its class, object name, container, place, texts) or a layout.
// The table is in the order the controls are made, which is their stacking
// and tab order; a container or layout comes before what it holds. Where a
// control lies in its container's layout is its place, so a box's rows may
// be listed in another order than they lie in.

// How a container lays out what it holds.
enum class FormLayout : unsigned char { None, Grid, Form, VBox, HBox };

// Where a control lies in its container. Without a layout a rectangle (a
// width below 0 keeps the control's own size); in a grid a cell and its
// spans; in a form a row and a column (0 label, 1 field); in a box a
// position, controls and stretches taken in that order, and a stretch.
struct FormPlace {
    int a = 0, b = 0, c = -1, d = -1;
    Qt::Alignment align = {};
};

constexpr FormPlace at(int x, int y, int w = -1, int h = -1)
{
    return {x, y, w, h};
}
constexpr FormPlace cell(int row, int column, int rowSpan = 1, int columnSpan = 1, Qt::Alignment align = {})
{
    return {row, column, rowSpan, columnSpan, align};
}
constexpr FormPlace formRow(int row, int column)
{
    return {row, column};
}
constexpr FormPlace inBox(int position, int stretch = 0, Qt::Alignment align = {})
{
    return {position, stretch, 0, 0, align};
}

struct FormControl;

namespace form_detail {

template <typename>
struct MemberOf;
template <typename Owner, typename Type>
struct MemberOf<Type Owner::*> {
    using owner = Owner;
    using type = std::remove_pointer_t<Type>;
};

QWidget* makeChoice(QWidget* parent, const FormControl& c);
QWidget* makeRadioGroup(QWidget* parent, const FormControl& c);

template <typename W>
QWidget* make(QWidget* parent, const FormControl& c)
{
    if constexpr (std::is_same_v<W, QComboBox>)
        return makeChoice(parent, c);
    else if constexpr (std::is_same_v<W, RadioGroup>)
        return makeRadioGroup(parent, c);
    else
        return new W(parent);
}

template <auto member>
void keep(QObject* owner, QWidget* w)
{
    using M = MemberOf<decltype(member)>;
    static_cast<typename M::owner*>(owner)->*member = static_cast<typename M::type*>(w);
}

template <auto handler>
void connectClick(QObject* owner, QWidget* w)
{
    using M = MemberOf<decltype(handler)>;
    QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked,
                     static_cast<typename M::owner*>(owner), handler);
}

// The object name of `F::Name`: what follows the last "::".
constexpr const char* unscoped(const char* spelt)
{
    const char* name = spelt;
    for (const char* p = spelt; p && *p; ++p)
        if (p[0] == ':' && p[1] == ':')
            name = p + 2;
    return name;
}

} // namespace form_detail

struct FormControl {
    enum class Kind : unsigned char { Widget, Layout, Stretch };
    Kind kind = Kind::Widget;
    QWidget* (*make)(QWidget* parent, const FormControl& c) = nullptr;
    // Into the window's member that holds the control, where one does.
    void (*keep)(QObject* owner, QWidget* w) = nullptr;
    void (*clicked)(QObject* owner, QWidget* w) = nullptr;
    const char* name = nullptr;
    // The container's object name, or a layout's; null for the window.
    const char* parent = nullptr;
    FormPlace place;
    // Texts in UTF-8; null where the control keeps what it is made with.
    const char* text = nullptr;
    const char* hint = nullptr;
    const char* accessible = nullptr;
    // A label: the control it names for screen readers and its shortcut.
    const char* buddy = nullptr;
    // A list's rows, and what it shows while none is chosen.
    std::span<const char* const> items;
    const char* placeholder = nullptr;
    // A container's or a layout's own layout.
    FormLayout layout = FormLayout::None;
    signed char margins[4] = {-1, -1, -1, -1};
    signed char spacing = -1;
    bool fixedSize = false;
    // A frame's shape and shadow, where it has one of its own.
    int frameStyle = -1;
    bool hidden = false;
    bool disabled = false;
    // A button Enter does not press while another control has the focus.
    bool plainButton = false;
    bool wrapped = false;
    bool selectable = false;

    constexpr FormControl hinted(const char* h) const { FormControl c = *this; c.hint = h; return c; }
    constexpr FormControl named(const char* a) const { FormControl c = *this; c.accessible = a; return c; }
    constexpr FormControl names(const char* control) const { FormControl c = *this; c.buddy = control; return c; }
    constexpr FormControl listing(std::span<const char* const> rows, const char* none) const
    {
        FormControl c = *this;
        c.items = rows;
        c.placeholder = none;
        return c;
    }
    constexpr FormControl laidOut(FormLayout l) const { FormControl c = *this; c.layout = l; return c; }
    constexpr FormControl withMargins(int left, int top, int right, int bottom) const
    {
        FormControl c = *this;
        c.margins[0] = static_cast<signed char>(left);
        c.margins[1] = static_cast<signed char>(top);
        c.margins[2] = static_cast<signed char>(right);
        c.margins[3] = static_cast<signed char>(bottom);
        return c;
    }
    constexpr FormControl spaced(int s) const { FormControl c = *this; c.spacing = static_cast<signed char>(s); return c; }
    constexpr FormControl ownSize() const { FormControl c = *this; c.fixedSize = true; return c; }
    constexpr FormControl framed(int style) const { FormControl c = *this; c.frameStyle = style; return c; }
    constexpr FormControl hide() const { FormControl c = *this; c.hidden = true; return c; }
    constexpr FormControl disable() const { FormControl c = *this; c.disabled = true; return c; }
    constexpr FormControl plain() const { FormControl c = *this; c.plainButton = true; return c; }
    constexpr FormControl wrap() const { FormControl c = *this; c.wrapped = true; return c; }
    constexpr FormControl selectableText() const { FormControl c = *this; c.selectable = true; return c; }
    template <auto handler>
    constexpr FormControl onClick() const
    {
        FormControl c = *this;
        c.clicked = &form_detail::connectClick<handler>;
        return c;
    }
};

// A control held in the window's member `member` (`&F::Edit_Lat`), of that
// member's class; FORM_KEPT names it as the member is, and a null name
// leaves it without one.
template <auto member>
constexpr FormControl kept(const char* name, const char* parent, FormPlace place, const char* text = nullptr)
{
    using W = typename form_detail::MemberOf<decltype(member)>::type;
    FormControl c;
    c.make = &form_detail::make<W>;
    c.keep = &form_detail::keep<member>;
    c.name = form_detail::unscoped(name);
    c.parent = parent;
    c.place = place;
    c.text = text;
    return c;
}
#define FORM_KEPT(member, ...) kept<&member>(#member, __VA_ARGS__)

// A control of class W that no member holds (a rule, a label without name).
template <typename W>
constexpr FormControl unkept(const char* name, const char* parent, FormPlace place, const char* text = nullptr)
{
    FormControl c;
    c.make = &form_detail::make<W>;
    c.name = name;
    c.parent = parent;
    c.place = place;
    c.text = text;
    return c;
}

// A layout, named for what it holds: with no parent the window's own,
// otherwise inside the layout named `parent`.
constexpr FormControl layoutNamed(const char* name, const char* parent, FormLayout kind, FormPlace place = {})
{
    FormControl c;
    c.kind = FormControl::Kind::Layout;
    c.name = name;
    c.parent = parent;
    c.place = place;
    c.layout = kind;
    return c;
}

// Room that grows in a box.
constexpr FormControl stretch(const char* box, FormPlace place)
{
    FormControl c;
    c.kind = FormControl::Kind::Stretch;
    c.parent = box;
    c.place = place;
    return c;
}

// Makes the controls of `table` in `window`, keeps each in its member of
// `owner` and connects its clicks. Returns nothing: what the table does not
// say is done by hand afterwards, through the members.
void buildForm(QWidget* window, QObject* owner, std::span<const FormControl> table);
