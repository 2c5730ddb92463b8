/*
 * Draws ten minutes of history in three bands, one above the other: a level curve for each
 * satellite, the number of satellites in the fix, and the PDOP. A refresh only notes the time and
 * renews the description; all the layout happens while painting, from the samples in the shared
 * history. Painting first finds the samples in the window and the top of each scale, then draws
 * frames and time lines, the curves, and last the band names. All bands share one mapping from
 * time to x, so a moment lines up across them.
 */
#include "views/SignalHistoryChart.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "views/PlotColors.h"
#include "views/Describe.h"
#include "views/FigureText.h"
#include "views/SatelliteText.h"
#include "views/SkyGeometry.h"
#include "views/ViewData.h"

namespace {

// Samples further apart than this are not joined: the satellite was away.
constexpr double gapSeconds = 5.0;

// One strip of the chart: its place in pixels and the value at its upper edge. The lower edge is
// always 0.
struct Band {
    QRect area;
    double top = 1;
};

// The time axis: a line every two minutes, each labelled.
constexpr int timeLabelMinutes = 2;
// Five steps of two minutes span the whole width, so the product must equal historySeconds: 5 × 2
// × 60 = 600.
constexpr int timeLabelSteps = 5;

QString timeLabelText(int minutes)
{
    return minutes ? QStringLiteral("-%1 min").arg(minutes) : QStringLiteral("now");
}

} // namespace

SignalHistoryChart::SignalHistoryChart(const ViewData& data, QWidget* parent)
    : QWidget(parent), data_(data)
{
    setObjectName(QStringLiteral("SignalHistoryChart"));
    setAccessibleName(QStringLiteral("Signal history of the last 10 minutes"));
}

QRect SignalHistoryChart::plotArea() const
{
    const QFontMetrics m = fontMetrics();
    const int side = m.horizontalAdvance(QStringLiteral("000")) + 8; // the scales, and the PRNs at the curves' ends
    const int bottom = m.height() + 6;
    return rect().adjusted(side, 4, -side, -bottom);
}

QSize SignalHistoryChart::minimumSizeHint() const
{
    const QFontMetrics m = fontMetrics();
    const int side = m.horizontalAdvance(QStringLiteral("000")) + 8;
    // The longest label, "-10 min", sets the room for each step, so that neighbouring labels do
    // not run together.
    const int label = m.horizontalAdvance(timeLabelText(timeLabelSteps * timeLabelMinutes)) + 8;
    return {2 * side + timeLabelSteps * label, 180};
}

std::vector<PlacedText> SignalHistoryChart::timeLabels() const
{
    const QFontMetrics m = fontMetrics();
    const QRect all = plotArea();
    std::vector<PlacedText> labels;
    for (int step = 0; step <= timeLabelSteps; ++step) {
        const int minutes = step * timeLabelMinutes;
        const QString text = timeLabelText(minutes);
        // The newest moment is at the right: 4 of the 10 minutes back lies at 0.6 of the width.
        // This must agree with the time lines in paintEvent(), which reach the same places through
        // seconds.
        const double x = all.left() + all.width() * (1 - double(minutes) / (timeLabelSteps * timeLabelMinutes));
        const double w = m.horizontalAdvance(text);
        labels.push_back({QRectF(x - w / 2, all.bottom() + 3, w, m.height()), text});
    }
    return labels;
}

void SignalHistoryChart::refresh(double now)
{
    now_ = now;
    const auto& selections = data_.history.selections();
    QString summary = QStringLiteral("levels of every satellite, satellites in the fix and PDOP");
    // The ring is empty before the first report and after a clear, and then has no last sample to
    // quote.
    if (!selections.empty()) {
        const SelectionSample& last = selections.back();
        summary += QStringLiteral("; now %1 in the fix, PDOP %2")
                       .arg(last.fixCount)
                       .arg(QString::fromStdString(fixedText(last.pdop, 1)));
    }
    describe(this, summary);
    update();
}

void SignalHistoryChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics m = fontMetrics();
    const QRect all = plotArea();
    const int left = all.left();
    const double from = now_ - historySeconds;
    // The window ends at now_: a sample 300 s old lands in the middle.
    const auto xOf = [&](double t) { return all.left() + (t - from) / historySeconds * all.width(); };

    const auto& levels = data_.history.levels();
    const auto& selections = data_.history.selections();
    // The rings hold more than the ten minutes drawn, oldest first.
    const std::size_t firstLevel = levels.partitionPoint([from](const LevelSample& s) { return s.t < from; });
    const std::size_t firstSelection =
        selections.partitionPoint([from](const SelectionSample& s) { return s.t < from; });
    // The least tops of the scales. Larger samples in the window raise them, and they fall back
    // once those samples have left it.
    double levelTop = levelScaleTop, pdopTop = 6, countTop = 8;
    for (std::size_t i = firstLevel; i < levels.size(); ++i)
        if (levels[i].t >= from && std::isfinite(levels[i].level))
            levelTop = std::max(levelTop, std::ceil(levels[i].level / 10.0) * 10.0);
    for (std::size_t i = firstSelection; i < selections.size(); ++i) {
        // Checked again although the search skipped older samples: a clock that went back can
        // leave later entries with earlier times.
        if (selections[i].t < from)
            continue;
        // A PDOP of 12.3 raises the top to 13, but one of 35 only to 20, so that a single poor
        // value does not flatten the rest; yOf() then draws it at the upper edge.
        if (std::isfinite(selections[i].pdop))
            pdopTop = std::max(pdopTop, std::min(std::ceil(double(selections[i].pdop)), 20.0));
        countTop = std::max(countTop, double(selections[i].fixCount + 2)); // the line clear of the frame
    }

    const int gap = 8;
    // The two gaps come off first, then the levels get three fifths and the count one fifth. The
    // PDOP band takes what remains, including the pixels lost to integer division.
    const int h = all.height() - 2 * gap;
    const Band levelBand{QRect(all.left(), all.top(), all.width(), h * 3 / 5), levelTop};
    const Band countBand{QRect(all.left(), levelBand.area.bottom() + gap, all.width(), h / 5), countTop};
    const Band pdopBand{QRect(all.left(), countBand.area.bottom() + gap, all.width(),
                              all.bottom() - countBand.area.bottom() - gap),
                        pdopTop};
    // The clamp holds values beyond the scale at the edge of their own band instead of letting
    // them run into the next.
    const auto yOf = [](const Band& b, double v) {
        return b.area.bottom() - std::clamp(v / b.top, 0.0, 1.0) * b.area.height();
    };

    // Frames, scales and the band names.
    const struct {
        const Band* band;
        const char* name;
    } bands[] = {{&levelBand, "AMU"}, {&countBand, "in fix"}, {&pdopBand, "PDOP"}};
    for (const auto& b : bands) {
        p.setPen(palette().color(QPalette::Mid));
        p.setBrush(palette().color(QPalette::Base));
        p.drawRect(b.band->area);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(QRect(0, b.band->area.bottom() - m.height() + 3, left - 5, m.height()),
                   Qt::AlignRight | Qt::AlignBottom, QStringLiteral("0"));
        p.drawText(QRect(0, b.band->area.top() - 3, left - 5, m.height()), Qt::AlignRight | Qt::AlignTop,
                   QString::number(int(b.band->top)));
    }
    // The time axis.
    p.setPen(hairline(palette().color(QPalette::Midlight)));
    for (int step = 0; step <= timeLabelSteps; ++step) {
        const double x = xOf(now_ - step * timeLabelMinutes * 60.0);
        for (const auto& b : bands)
            p.drawLine(QPointF(x, b.band->area.top()), QPointF(x, b.band->area.bottom()));
    }
    p.setPen(palette().color(QPalette::Text));
    for (const PlacedText& label : timeLabels())
        p.drawText(label.place, Qt::AlignCenter | Qt::TextDontClip, label.text);

    // One curve per satellite: runs of samples, broken where it was away.
    struct Curve {
        std::vector<QPointF> points;
        std::vector<std::size_t> runStarts;
        double lastAt = -1e300;
    };
    // Gathered by PRN because the ring holds the samples of all satellites mixed together. An
    // entry is made only for a sample that will be drawn, so no curve here is without points.
    std::map<int, Curve> curves;
    for (std::size_t i = firstLevel; i < levels.size(); ++i) {
        const LevelSample& s = levels[i];
        if (s.t < from || s.t > now_ || !std::isfinite(s.level))
            continue;
        Curve& c = curves[s.prn];
        const QPointF at(xOf(s.t), yOf(levelBand, s.level));
        // The first sample is far more than the gap after -1e300, so it opens a run. The branch
        // below can therefore count on an earlier point.
        const bool newRun = s.t - c.lastAt > gapSeconds;
        c.lastAt = s.t;
        if (newRun) {
            // Holds the index the next point will get, which is why it is noted before the point
            // is added.
            c.runStarts.push_back(c.points.size());
        } else if (int(at.x()) == int(c.points.back().x())) {
            c.points.back() = at; // a pixel's column needs one point
            continue;
        }
        c.points.push_back(at);
    }
    // Unsmoothed hairlines: thousands of segments, drawn again every second.
    p.setClipRect(levelBand.area);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const auto& [prn, c] : curves) {
        p.setPen(hairline(curveColor(prn)));
        for (std::size_t r = 0; r < c.runStarts.size(); ++r) {
            const std::size_t first = c.runStarts[r];
            // A run ends where the next one starts, and the last at the end of the points: starts
            // 0 and 5 with 9 points give points 0 to 4 and 5 to 8.
            const std::size_t end = r + 1 < c.runStarts.size() ? c.runStarts[r + 1] : c.points.size();
            p.drawPolyline(c.points.data() + first, int(end - first));
        }
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    // The PRNs stand to the right of the band, so the clipping has to end before they are drawn.
    p.setClipping(false);
    // The PRNs at the ends of the curves that run to now, top down, moved
    // apart where curves end close together.
    std::vector<std::pair<double, int>> labels;
    for (const auto& [prn, c] : curves)
        if (now_ - c.lastAt <= gapSeconds)
            labels.push_back({c.points.back().y(), prn});
    std::sort(labels.begin(), labels.end());
    const double step = m.height() * 0.8;
    // Works from the top down and only ever pushes a label lower: with a step of 12, ends at 40,
    // 45 and 48 become 40, 52 and 64.
    for (std::size_t i = 1; i < labels.size(); ++i)
        labels[i].first = std::max(labels[i].first, labels[i - 1].first + step);
    for (const auto& [y, prn] : labels) {
        p.setPen(curveColor(prn).darker(130));
        // Text is placed by its baseline, so about half the ascent is added to centre the number
        // on the end of its curve.
        p.drawText(QPointF(all.right() + 3, y + m.ascent() / 2.0 - 1), QString::number(prn));
    }

    // Satellites in the fix as steps, the PDOP as a line; unsmoothed too.
    std::vector<QPointF> count, pdop;
    const auto drawRun = [&p](const std::vector<QPointF>& run) {
        if (run.size() > 1)
            p.drawPolyline(run.data(), int(run.size()));
    };
    const QPen countPen = hairline(palette().color(QPalette::Highlight));
    const QPen pdopPen = hairline(QColor(150, 60, 160));
    // Draws and then empties both lines together. A gap breaks the two at the same sample, and
    // neither may be left filled without the other.
    const auto drawRuns = [&] {
        p.setPen(countPen);
        drawRun(count);
        p.setPen(pdopPen);
        drawRun(pdop);
        count.clear();
        pdop.clear();
    };
    p.setRenderHint(QPainter::Antialiasing, false);
    double lastT = -1e300;
    for (std::size_t i = firstSelection; i < selections.size(); ++i) {
        const SelectionSample& s = selections[i];
        if (s.t < from || s.t > now_)
            continue;
        const double x = xOf(s.t);
        const double yc = yOf(countBand, s.fixCount);
        // A PDOP that is not a finite number is drawn at the bottom of its band, so the line goes
        // on.
        const double yp = yOf(pdopBand, std::isfinite(s.pdop) ? double(s.pdop) : 0.0);
        // The first sample always counts as a gap and flushes two empty lines. After that the
        // count has a last point to look at. When it changes, a point at the new x and the old
        // height comes first, which makes the line a step rather than a slope.
        if (s.t - lastT > gapSeconds)
            drawRuns();
        else if (yc != count.back().y())
            count.emplace_back(x, count.back().y());
        lastT = s.t;
        // In the same pixel column with an unchanged count, only the newest PDOP replaces the
        // last. A changed count falls through, because the corner just added still has the old
        // height.
        if (!count.empty() && int(x) == int(count.back().x()) && yc == count.back().y()) {
            pdop.back() = QPointF(x, yp);
            continue;
        }
        count.emplace_back(x, yc);
        pdop.emplace_back(x, yp);
    }
    // The loop draws a run only when a gap follows it, so the last one is still waiting here.
    drawRuns();
    p.setRenderHint(QPainter::Antialiasing, true);

    // The band names last, on a patch of their own, over whatever runs there.
    for (const auto& b : bands) {
        const QString name = QString::fromLatin1(b.name);
        const QRect patch(b.band->area.left() + 1, b.band->area.top() + 1, m.horizontalAdvance(name) + 6, m.height());
        p.fillRect(patch, palette().color(QPalette::Base));
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(patch, Qt::AlignCenter, name);
    }
}
