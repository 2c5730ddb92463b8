#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "config/FiltersWindow.h"
#include "config/InitialPositionWindow.h"
#include "config/IoOptionsWindow.h"
#include "config/ReceiverConfigWindow.h"
#include "navigation/InitialTimeWindow.h"
#include "platform/FakeSystemClock.h"
#include "platform/Panel.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TestSerialDevice.h"
#include "app/Dispatcher.h"
#include "app/ReportDisplay.h"
#include "protocol/Framing.h"
#include "tests/support/AppFixture.h"

using Bytes = std::vector<uint8_t>;

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The id and payload of one written frame: the DLEs around it dropped and
// the doubled ones made single again.
inline Bytes packetOf(const Bytes& frame)
{
    Bytes packet;
    for (size_t i = 1; i + 2 < frame.size(); ++i) {
        packet.push_back(frame[i]);
        if (frame[i] == 0x10)
            ++i;
    }
    return packet;
}

// The main window and the five dialogs over a test device, every display's
// state as at program start, the boxes scripted and the clock a fake.
class DialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        setSystemClock(&clock);
        app = std::make_unique<Application>(QStringList{}, LinkDevices{});
        form = &app->mainWindow();
        device = useTestDevice(form->port());
        for (AppWindow dialog :
             {AppWindow::Filters, AppWindow::InitialPos, AppWindow::InitialTime, AppWindow::IoOptions, AppWindow::Gps})
            app->window(dialog);
        device->clearEvents();
    }

    void TearDown() override
    {
        app.reset(); // closes the port
        setSystemClock(nullptr);
    }

    void dispatch(int id, const Bytes& payload)
    {
        dispatchReport(*programMainWindow(), ReportPacket{id, payload.data(), int(payload.size())});
    }

    // Every packet written since the last clearEvents, id first.
    std::vector<Bytes> packets() const
    {
        std::vector<Bytes> out;
        for (const Bytes& frame : device->writes())
            out.push_back(packetOf(frame));
        return out;
    }

    // Runs `open` (a menu command that shows `dialog` modally), and `whileOpen`
    // once the dialog is up; then closes it. True when it was shown modally.
    static bool whileModal(QWidget* window, const std::function<void()>& open, const std::function<void()>& whileOpen)
    {
        auto* dialog = qobject_cast<QDialog*>(window);
        bool modal = false;
        QTimer::singleShot(0, [&] {
            modal = dialog->isVisible() && dialog->isModal();
            whileOpen();
            dialog->reject();
        });
        open();
        return modal;
    }

    static void saveArtifact(QWidget& widget, const QString& fileName)
    {
        const QString dir = QStringLiteral(SKYVANE_ARTIFACTS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString path = dir + QLatin1Char('/') + fileName;
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    }

    // Every child control lies inside its parent and shows its text whole.
    static void expectNothingClipped(QWidget& window)
    {
        window.ensurePolished();
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || w->isHidden())
                continue;
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()));
            const QFontMetrics metrics(w->font());
            auto visible = [](QString text) { return text.remove(QLatin1Char('&')); };
            if (auto* label = qobject_cast<QLabel*>(w)) {
                EXPECT_GE(label->contentsRect().width(), metrics.horizontalAdvance(label->text()));
            } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                EXPECT_GE(button->width(), metrics.horizontalAdvance(visible(button->text())) + 8);
            } else if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w)) {
                EXPECT_GE(w->width(), w->sizeHint().width());
            } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
                EXPECT_GE(group->width(), metrics.horizontalAdvance(group->title()) + 16);
            }
            if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)) {
                EXPECT_GE(w->height(), metrics.height());
            }
        }
    }

    FakeSystemClock clock;
    ScriptedDialogs boxes;
    std::unique_ptr<Application> app;
    TForm_Main* form = nullptr;
    TestSerialDevice* device = nullptr;
};
