// The builder of the windows' tables of controls: what a row says reaches
// the control, and each control lands where its place says, whatever the
// order of the rows.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/FormTable.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"

namespace {

struct SmallForm : QWidget {
    QFrame* Frame_Rows = nullptr;
    QLabel* Label_Name = nullptr;
    QLineEdit* Edit_Name = nullptr;
    QComboBox* ComboBox_Kind = nullptr;
    QCheckBox* CheckBox_On = nullptr;
    QPushButton* Button_Go = nullptr;
    QPushButton* Button_Stop = nullptr;
    Lamp* Shape_State = nullptr;
    Panel* Panel_Value = nullptr;
    int goes = 0;
    void Button_GoClick() { ++goes; }
};

const char* const kinds[] = {"First", "Second"};

using F = SmallForm;

// Listed in another order than they lie: the places decide.
const FormControl boxedForm[] = {
    layoutNamed("Window", nullptr, FormLayout::VBox),
    layoutNamed("Buttons", "Window", FormLayout::HBox, inBox(1)),
    FORM_KEPT(F::Button_Stop, "Buttons", inBox(2), "S&top"),
    FORM_KEPT(F::Frame_Rows, "Window", inBox(0)).framed(QFrame::Box | QFrame::Sunken).laidOut(FormLayout::Grid),
    FORM_KEPT(F::Edit_Name, "Frame_Rows", cell(0, 1), "typed"),
    FORM_KEPT(F::Label_Name, "Frame_Rows", cell(0, 0), "&Name").names("Edit_Name").hinted("Who it is"),
    FORM_KEPT(F::ComboBox_Kind, "Frame_Rows", cell(1, 0, 1, 2)).listing(kinds, "none").named("Kind"),
    FORM_KEPT(F::Button_Go, "Buttons", inBox(1), "&Go").plain().onClick<&F::Button_GoClick>(),
    stretch("Buttons", inBox(0, 1)),
};

const FormControl placedForm[] = {
    FORM_KEPT(F::Shape_State, nullptr, at(13, 10)),
    FORM_KEPT(F::CheckBox_On, nullptr, at(26, 7), "On").disable(),
    FORM_KEPT(F::Panel_Value, nullptr, at(40, 30, 60, 20)).hide(),
};

} // namespace

TEST(FormBuilderTest, EachRowReachesItsControlAndMember)
{
    SmallForm form;
    buildForm(&form, &form, boxedForm);

    ASSERT_NE(form.Label_Name, nullptr);
    EXPECT_EQ(form.Label_Name->objectName(), QStringLiteral("Label_Name"));
    EXPECT_EQ(form.Label_Name->text(), QStringLiteral("&Name"));
    EXPECT_EQ(form.Label_Name->buddy(), form.Edit_Name);
    EXPECT_EQ(form.Label_Name->statusTip(), QStringLiteral("Who it is"));
    EXPECT_EQ(form.Edit_Name->text(), QStringLiteral("typed"));
    EXPECT_EQ(form.Edit_Name->parentWidget(), form.Frame_Rows);
    EXPECT_EQ(form.Frame_Rows->frameStyle(), QFrame::Box | QFrame::Sunken);
    EXPECT_EQ(form.ComboBox_Kind->count(), 2);
    EXPECT_EQ(form.ComboBox_Kind->currentIndex(), -1);
    EXPECT_EQ(form.ComboBox_Kind->placeholderText(), QStringLiteral("none"));
    EXPECT_EQ(form.ComboBox_Kind->accessibleName(), QStringLiteral("Kind"));
    // Made in the window, whose layout holds the buttons' row.
    EXPECT_EQ(form.Button_Go->parentWidget(), &form);
    EXPECT_FALSE(form.Button_Go->autoDefault());

    form.Button_Go->click();
    form.Button_Stop->click();
    EXPECT_EQ(form.goes, 1);
}

TEST(FormBuilderTest, PlacesDecideWhereControlsLieNotTheTablesOrder)
{
    SmallForm form;
    buildForm(&form, &form, boxedForm);
    form.resize(400, 300);
    form.show();

    // The frame above the buttons, the stretch before them, Go before Stop.
    EXPECT_LT(form.Frame_Rows->geometry().bottom(), form.Button_Go->geometry().top());
    EXPECT_GT(form.Button_Go->geometry().left(), 100);
    EXPECT_LT(form.Button_Go->geometry().right(), form.Button_Stop->geometry().left());
    // In the grid: the label left of its edit, the list below both across them.
    EXPECT_LT(form.Label_Name->geometry().right(), form.Edit_Name->geometry().left());
    EXPECT_GT(form.ComboBox_Kind->geometry().top(), form.Edit_Name->geometry().bottom());
    EXPECT_EQ(form.ComboBox_Kind->geometry().left(), form.Label_Name->geometry().left());
    EXPECT_EQ(form.ComboBox_Kind->geometry().right(), form.Edit_Name->geometry().right());
    // The tab order is the table's, not the places': Stop was made first.
    QStringList tabs;
    for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            tabs << w->objectName();
    EXPECT_EQ(tabs, QStringList({"Button_Stop", "Edit_Name", "ComboBox_Kind", "Button_Go"}));
}

TEST(FormBuilderTest, WithoutALayoutTheRectangleOrTheOwnSize)
{
    SmallForm form;
    buildForm(&form, &form, placedForm);

    EXPECT_EQ(form.Shape_State->geometry(), QRect(13, 10, 7, 7));
    EXPECT_EQ(form.CheckBox_On->pos(), QPoint(26, 7));
    EXPECT_EQ(form.CheckBox_On->size(), form.CheckBox_On->sizeHint());
    EXPECT_FALSE(form.CheckBox_On->isEnabled());
    EXPECT_EQ(form.Panel_Value->geometry(), QRect(40, 30, 60, 20));
    EXPECT_TRUE(form.Panel_Value->isHidden());
    EXPECT_EQ(form.Panel_Value->text(), QStringLiteral("?"));
}
