/*
 * Shows the recent fixes as a plot with their figures below it. Each redraw runs one way: the
 * fixes are fetched from the shared data, reduced to statistics and points, worded as texts, and
 * handed to the labels and the plot. The window keeps no fixes itself, only the time of its last
 * redraw.
 */
#include "views/ScatterWindow.h"

#include <QLabel>
#include <QPushButton>

#include "platform/FormTable.h"
#include "views/ScatterPlot.h"
#include "views/ScatterText.h"
#include "views/ViewData.h"

TForm_Scatter::TForm_Scatter(ViewData& data)
    : ViewWindow("Form_Scatter", QStringLiteral("Position Scatter")), data_(data)
{
    // Every figure's text can be selected and copied.
    using F = TForm_Scatter;
    // Each kept entry ties a control to a member of this class, and entries name the layout that
    // holds them.
    const FormControl form[] = {
        layoutNamed("Window", nullptr, FormLayout::VBox),
        kept<&F::Plot>(nullptr, "Window", inBox(0, 1)),
        FORM_KEPT(F::Label_Mean, "Window", inBox(1)).selectableText(),
        FORM_KEPT(F::Label_Heights, "Window", inBox(2)).selectableText().wrap(),
        layoutNamed("Figures", "Window", FormLayout::Grid, inBox(3)),
        FORM_KEPT(F::Label_SdEast, "Figures", cell(0, 0)).selectableText(),
        FORM_KEPT(F::Label_SdNorth, "Figures", cell(0, 1)).selectableText(),
        FORM_KEPT(F::Label_SdUp, "Figures", cell(0, 2)).selectableText(),
        FORM_KEPT(F::Label_Cep50, "Figures", cell(1, 0)).selectableText(),
        FORM_KEPT(F::Label_Cep95, "Figures", cell(1, 1)).selectableText(),
        FORM_KEPT(F::Label_Count, "Figures", cell(1, 2)).selectableText(),
        layoutNamed("Row", "Window", FormLayout::HBox, inBox(4)),
        FORM_KEPT(F::Label_Fixing, "Row", inBox(0, 1)).selectableText().wrap(),
        FORM_KEPT(F::Button_Clear, "Row", inBox(1), "&Clear").onClick<&F::Button_ClearClick>(),
    };
    // The member pointers are null until the form is built, so nothing may touch a control before
    // this call.
    buildForm(this, this, form);
    Button_Clear->setToolTip(QStringLiteral("Forget the fixes so far and start a new set"));
    resize(460, 600);
}

void TForm_Scatter::Button_ClearClick()
{
    data_.fixes.clear();
    // Drawn again at once with the last known time, so the figures and dots vanish on the click
    // rather than at the next regular redraw.
    redraw(now_);
}

void TForm_Scatter::redraw(double now)
{
    now_ = now;
    const std::vector<Geodetic> fixes = data_.fixes.recent(now);
    std::vector<ScatterPoint> points;
    // One pass gives both the statistics and the points, so the plot and the labels describe the
    // same fixes.
    const ScatterStatistics s = scatterStatistics(fixes, &points);
    const ScatterTexts t = scatterTexts(s);
    Label_Count->setText(QString::fromStdString(t.count + " in the last hour"));
    Label_Mean->setText(QString::fromStdString(t.mean));
    Label_SdEast->setText(QString::fromStdString(t.sdEast));
    Label_SdNorth->setText(QString::fromStdString(t.sdNorth));
    Label_SdUp->setText(QString::fromStdString(t.sdUp));
    Label_Heights->setText(QString::fromStdString(heightReferenceText(data_.fixes.reference())));
    Label_Cep50->setText(QString::fromStdString(t.cep50));
    Label_Cep95->setText(QString::fromStdString(t.cep95));
    // The label is emptied while the receiver is fixing, so the notice goes away by itself once
    // fixes resume.
    Label_Fixing->setText(data_.fixes.fixing() ? QString()
                                               : QStringLiteral("The receiver is not doing position fixes: "
                                                                "what it reports now is left out."));
    // The points are moved, not copied, so this must stay their last use here.
    Plot->present(std::move(points), s);
}
