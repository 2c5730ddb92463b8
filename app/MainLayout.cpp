#include "app/MainLayout.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "navigation/ReceiverStatusView.h"
#include "navigation/TimeTexts.h"
#include "tracking/SatelliteSelection.h"
#include "tracking/TrackingRow.h"

namespace {

// A panel's frame and a little air on each side of its text.
constexpr int panelPadding = 8;

class Fit {
public:
    explicit Fit(const TextWidths& widths) : widths_(widths) { advances_.fill(-1); }

    // At least `least` (the original form's width), and room for each text.
    int operator()(int least, std::initializer_list<const char*> texts) const
    {
        int width = least;
        for (const char* text : texts)
            width = std::max(width, room(text));
        return width;
    }

    int room(const char* text) const { return widths_.text(QString::fromLatin1(text)) + panelPadding; }

    // The room for the widest of many texts. Shaping a whole text is what
    // costs at start-up, and a thousand of them took a quarter of it: the
    // texts are ranked by the sum of their characters' advances, and only
    // the few widest are shaped. Asking the font for one character costs
    // nearly as much as a short text, and the texts share a few dozen
    // characters among twenty thousand: each is asked for once.
    int widest(int least, std::vector<std::string> texts)
    {
        std::vector<std::pair<int, const std::string*>> ranked;
        ranked.reserve(texts.size());
        for (const std::string& text : texts) {
            int sum = 0;
            for (const char c : text) {
                int& advance = advances_[uchar(c)];
                if (advance < 0)
                    advance = widths_.character(QChar(uchar(c)));
                sum += advance;
            }
            ranked.emplace_back(sum, &text);
        }
        const size_t shaped = std::min<size_t>(ranked.size(), 8);
        std::partial_sort(ranked.begin(), ranked.begin() + long(shaped), ranked.end(),
                          [](const auto& a, const auto& b) { return a.first > b.first; });
        int width = least;
        for (size_t i = 0; i < shaped; ++i)
            width = std::max(width, room(ranked[i].second->c_str()));
        return width;
    }

private:
    const TextWidths& widths_;
    std::array<int, 256> advances_;
};

// The widest texts of the Time group: every day's last moment, every day of
// the last year a week number reaches, and what stands for no time.
int timePanelWidth(Fit& fit)
{
    std::vector<std::string> texts{"<No time yet>", "<Bad time>", "<Bad date>", "65535", "-604799.94"};
    for (int day = 0; day < 7; ++day)
        texts.emplace_back(timeOfWeekText(float(day * 86400 + 86399.75)).data());
    constexpr double lastWeekDay = 65536.0 * 7;
    for (int day = 0; day < 366; ++day)
        texts.emplace_back(gpsDateText((lastWeekDay - 366 + day) * 86400.0).data());
    return fit.widest(112, std::move(texts));
}

// Every code of the status reports' bytes.
int statusPanelWidth(Fit& fit)
{
    std::vector<std::string> texts;
    for (int code = 0; code < 256; ++code) {
        texts.emplace_back(healthView(Health{uint8_t(code), 0}).health.data());
        texts.emplace_back(dgpsModeText(DgpsMode{uint8_t(code)}).data());
        SatelliteSelection selection;
        selection.mode = uint8_t(code);
        texts.emplace_back(satelliteSelectionView(selection).recMode.data());
    }
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return fit.widest(162, std::move(texts));
}

} // namespace

MainLayout mainLayout(const QFontMetrics& metrics)
{
    return mainLayout(TextWidths{[&metrics](QChar c) { return metrics.horizontalAdvance(c); },
                                 [&metrics](const QString& text) { return metrics.horizontalAdvance(text); }});
}

MainLayout mainLayout(const TextWidths& widths)
{
    Fit fit(widths);
    MainLayout l;

    // Speeds to 100 km/s; the change of position across the whole earth.
    l.timePanel = timePanelWidth(fit);
    l.valuePanel = fit(80, {"-99999.99", "-99999999.99"});
    l.leftWidth = std::max({188, 70 + l.timePanel + 6, 54 + l.valuePanel + 4 + 30 + 20});
    l.timePanel = l.leftWidth - 76;

    // Positions within 100,000 km of the earth's centre.
    l.degreePanel = fit(42, {"180\xB0"});
    l.coordinatePanel = fit(96, {"-99999999.99", "-99999999.9"});
    // The ECEF unit lies under the minute panel, so the minutes reach past it.
    l.minutePanel = std::max(fit(78, {"59.99999'"}), l.coordinatePanel - l.degreePanel - 9);
    const int positionRight = std::max(96 + l.degreePanel + l.minutePanel, 72 + l.coordinatePanel + 18 + 28);
    l.statusPanel = statusPanelWidth(fit);
    l.middleX = l.leftWidth + 2;
    l.middleWidth = std::max({222, positionRight + 6, 54 + l.statusPanel + 6});
    l.statusPanel = l.middleWidth - 60;

    // Every PRN a byte holds, signal levels to 999.9 AMU, azimuths from -180
    // degrees, elevations from -90, DOPs to 99999.9.
    TrackingStatus widest;
    widest.prn = 255;
    widest.signalLevel = 999.9f;
    widest.azimuth = float(-std::numbers::pi);
    widest.elevation = float(-std::numbers::pi / 2);
    const TrackingRowView row = trackingRowView(widest, UsedSatellites{});
    l.svColumn = fit(24, {row.sv.data()});
    l.amuColumn = fit(35, {row.amu.data()});
    l.azColumn = fit(38, {row.az.data()});
    l.elColumn = fit(36, {row.el.data()});
    l.dopPanel = fit(70, {"99999.9"});
    l.rightX = l.middleX + l.middleWidth + 2;
    l.rightWidth = std::max({149, 5 + l.svColumn + 2 + l.amuColumn + 2 + l.azColumn + 2 + l.elColumn + 5,
                             60 + l.dopPanel + 19});

    l.versionPanel = fit(78, {"Ver 255.255"});
    l.dataAgePanel = fit(110, {"No data for 99999 s"});
    l.sharePanel = fit(100, {"Shared: 999 clients"});
    // The first strip row: lamps, recording and version at the left, then the
    // port, whose widest usual text is a numbered adapter at the fastest rate,
    // then the share's clients and the data age.
    l.serialPanel = fit(0, {"ttyUSB15 115200, 8-Even-2", "ttyUSB15 115200, 8-None-2"});
    const int firstRow = 97 + l.versionPanel + 2 + l.serialPanel + 2 + l.sharePanel + 2 + l.dataAgePanel + 3;
    l.clientWidth = std::max({563, l.rightX + l.rightWidth, firstRow});
    l.firstFixPanel = fit(0, {"First fix after cold reset: 99999 s", "First fix after warm reset: 99999 s",
                              "Cold reset: no fix yet", "Warm reset: no fix yet"});
    l.clientHeight = MainLayout::stripTop + MainLayout::stripRows * (MainLayout::stripRowHeight + 4) + 4;
    return l;
}
