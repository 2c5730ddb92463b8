// The time from a cold or warm reset to the first fix, against the virtual
// receiver's model of acquisition, in virtual time.

#include <QAction>

#include "session/EventLog.h"
#include "app/MainWindow.h"
#include "link/PortDriver.h"
#include "app/PollingTick.h"
#include "platform/Panel.h"
#include "tests/support/Program.h"
#include "tests/support/SilencedDevice.h"
#include "tests/support/SimulatedStart.h"

namespace {

class FirstFix : public SimulatedStart {
protected:
    SilencedDevice* line = nullptr;

    void SetUp() override
    {
        SimulatedStart::SetUp();
        options.place = defaultPlace();
        wrapDevices(line);
    }

    // Started, detected and fixing.
    void startFixing()
    {
        start();
        run(6.0);
        ASSERT_TRUE(control<Panel>("Panel_RecMode")->caption().startsWith(QStringLiteral("Auto (3-D)")))
            << control<Panel>("Panel_RecMode")->caption().toStdString();
    }

    void reset(QAction* command)
    {
        boxes.queueYesNo(true);
        command->trigger();
    }

    QString shown() const { return control<Panel>("Panel_FirstFix")->caption(); }

    // The seconds of "First fix after cold reset: 41 s", -1 for another text.
    static int secondsIn(const QString& text, const QString& head)
    {
        if (!text.startsWith(head) || !text.endsWith(QStringLiteral(" s")))
            return -1;
        bool ok = false;
        const int seconds = text.mid(head.size(), text.size() - head.size() - 2).toInt(&ok);
        return ok ? seconds : -1;
    }

    static std::vector<QString> logged()
    {
        std::vector<QString> texts;
        for (const EventLogLine& line : programSession().eventLog().lines())
            texts.push_back(line.text);
        return texts;
    }

    static int countLogged(const QString& head)
    {
        int n = 0;
        for (const QString& text : logged())
            n += text.startsWith(head) ? 1 : 0;
        return n;
    }
};

// The strip and the log give the model's time, to the second the polling
// asks for the satellite selection in (once a second).
TEST_F(FirstFix, ColdAndWarmGiveTheModelsTime)
{
    struct Row {
        const char* name;
        const char* command;
        QString waiting;
        QString head;
        AcquisitionRange range;
    };
    const Row rows[] = {
        {"cold", "InitializeCold", QStringLiteral("Cold reset: no fix yet"),
         QStringLiteral("First fix after cold reset: "), coldAcquisition},
        {"warm", "InitializeWarm", QStringLiteral("Warm reset: no fix yet"),
         QStringLiteral("First fix after warm reset: "), warmAcquisition},
    };
    startFixing();
    EXPECT_EQ(shown(), QString()) << "nothing before a reset";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        reset(action(r.command));
        const int model = receiver().acquisitionSeconds();
        ASSERT_GE(model, r.range.least);
        ASSERT_LE(model, r.range.most);
        run(model - 0.2);
        EXPECT_EQ(shown(), r.waiting) << "no fix before the model's time";
        run(2.0);
        const int seconds = secondsIn(shown(), r.head);
        EXPECT_GE(seconds, model) << shown().toStdString();
        EXPECT_LE(seconds, model + 1) << shown().toStdString();
        ASSERT_FALSE(logged().empty());
        EXPECT_EQ(logged().back(), shown());
        // It stays, and is logged once.
        run(10.0);
        EXPECT_EQ(secondsIn(shown(), r.head), seconds);
        EXPECT_EQ(countLogged(r.head), 1);
    }
}

TEST_F(FirstFix, ASecondResetStartsTheTimingAgain)
{
    startFixing();
    reset(action("InitializeCold"));
    run(12.0);
    reset(action("InitializeWarm"));
    const int model = receiver().acquisitionSeconds();
    EXPECT_EQ(shown(), QStringLiteral("Warm reset: no fix yet"));
    run(model + 2.0);
    const int seconds = secondsIn(shown(), QStringLiteral("First fix after warm reset: "));
    EXPECT_GE(seconds, model) << shown().toStdString();
    EXPECT_LE(seconds, model + 1) << shown().toStdString();
    EXPECT_EQ(countLogged(QStringLiteral("First fix after cold reset")), 0);
    EXPECT_EQ(logged().back(), shown());
}

TEST_F(FirstFix, NoFixEverShowsNoTime)
{
    startFixing();
    reset(action("InitializeCold"));
    line->silent = true; // a cut cable: no report ever comes
    run(120.0);
    EXPECT_EQ(shown(), QStringLiteral("Cold reset: no fix yet"));
    EXPECT_EQ(countLogged(QStringLiteral("First fix")), 0);
    EXPECT_EQ(countLogged(QStringLiteral("Cold reset sent")), 1);
    for (const auto& box : boxes.boxes)
        EXPECT_EQ(box.kind, ScriptedDialogs::Box::YesNo) << box.text.toStdString();
}

TEST_F(FirstFix, AReplyFromBeforeTheResetIsNotAFix)
{
    // The last tick asked for the satellite selection; its answer, with the
    // old fix, is read by the tick after the reset.
    startFixing();
    while (programSession().tick().pollSlot != 1)
        run(0.2);
    reset(action("InitializeWarm"));
    run(0.2);
    EXPECT_TRUE(control<Panel>("Panel_RecMode")->caption().contains(QStringLiteral("3-D"))) << "the old fix was read";
    EXPECT_EQ(shown(), QStringLiteral("Warm reset: no fix yet"));
    EXPECT_EQ(countLogged(QStringLiteral("First fix")), 0);
}

} // namespace
