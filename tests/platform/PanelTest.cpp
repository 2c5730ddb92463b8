#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include "platform/Panel.h"

namespace {

// A text too wide for its panel (a value no receiver sends) shows its start
// and an ellipsis, not a middle cut from both ends that looks like a number.
TEST(Panel, TextTooWideEndsInAnEllipsisAndKeepsItsWholeText)
{
    Panel wide(nullptr, QStringLiteral("-12505327.31"));
    wide.resize(QFontMetrics(wide.font()).horizontalAdvance(QStringLiteral("-12505")) + 8, 19);
    // Left-aligned as a label is: half an x in from its frame.
    const int inset = wide.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    const QString shown =
        wide.fontMetrics().elidedText(wide.caption(), Qt::ElideRight, wide.contentsRect().width() - inset);
    ASSERT_TRUE(shown.startsWith(QStringLiteral("-1")));
    ASSERT_TRUE(shown.endsWith(QChar(0x2026)));

    Panel expected(nullptr, shown);
    expected.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    expected.resize(wide.size());
    EXPECT_EQ(wide.grab().toImage(), expected.grab().toImage());
    EXPECT_EQ(wide.caption(), "-12505327.31");

    // A text that fits is drawn as a label draws it, centred.
    Panel fits(nullptr, QStringLiteral("-1.5"));
    fits.resize(wide.size());
    QLabel label(QStringLiteral("-1.5"));
    label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label.setAlignment(Qt::AlignCenter);
    label.setAutoFillBackground(true);
    label.setPalette(fits.palette());
    label.resize(wide.size());
    EXPECT_EQ(fits.grab().toImage(), label.grab().toImage());
}

} // namespace
