#include "views/ScatterWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/ScatterPlot.h"
#include "views/ScatterText.h"
#include "views/ViewData.h"

namespace {

QLabel* figure(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TForm_Scatter::TForm_Scatter(ViewData& data)
    : ViewWindow("Form_Scatter", QStringLiteral("Position Scatter")), data_(data)
{

    auto* box = new QVBoxLayout(this);
    Plot = new ScatterPlot(this);
    box->addWidget(Plot, 1);
    Label_Mean = figure(this, "Label_Mean");
    box->addWidget(Label_Mean);
    Label_Heights = figure(this, "Label_Heights");
    Label_Heights->setWordWrap(true);
    box->addWidget(Label_Heights);
    auto* grid = new QGridLayout;
    Label_SdEast = figure(this, "Label_SdEast");
    Label_SdNorth = figure(this, "Label_SdNorth");
    Label_SdUp = figure(this, "Label_SdUp");
    Label_Cep50 = figure(this, "Label_Cep50");
    Label_Cep95 = figure(this, "Label_Cep95");
    Label_Count = figure(this, "Label_Count");
    grid->addWidget(Label_SdEast, 0, 0);
    grid->addWidget(Label_SdNorth, 0, 1);
    grid->addWidget(Label_SdUp, 0, 2);
    grid->addWidget(Label_Cep50, 1, 0);
    grid->addWidget(Label_Cep95, 1, 1);
    grid->addWidget(Label_Count, 1, 2);
    box->addLayout(grid);
    auto* row = new QHBoxLayout;
    Label_Fixing = figure(this, "Label_Fixing");
    Label_Fixing->setWordWrap(true);
    Button_Clear = new QPushButton(QStringLiteral("&Clear"), this);
    Button_Clear->setObjectName(QStringLiteral("Button_Clear"));
    Button_Clear->setToolTip(QStringLiteral("Forget the fixes so far and start a new set"));
    connect(Button_Clear, &QPushButton::clicked, this, &TForm_Scatter::Button_ClearClick);
    row->addWidget(Label_Fixing, 1);
    row->addWidget(Button_Clear);
    box->addLayout(row);
    resize(460, 600);
}

void TForm_Scatter::Button_ClearClick()
{
    data_.fixes.clear();
    redraw(now_);
}

void TForm_Scatter::redraw(double now)
{
    now_ = now;
    const std::vector<Geodetic> fixes = data_.fixes.recent(now);
    std::vector<ScatterPoint> points;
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
    Label_Fixing->setText(data_.fixes.fixing() ? QString()
                                               : QStringLiteral("The receiver is not doing position fixes: "
                                                                "what it reports now is left out."));
    Plot->present(std::move(points), s);
}
