/*
 * Runs the start-up detection against a simulated receiver in virtual time, and checks how the
 * program settles. The options are set before start(), which creates the receiver from them.
 * Detection ends in one of three results here: 2 when the reply gives the settings, 1 when the
 * receiver answers on odd parity, and 0 when nothing answers.
 */
#include "tests/support/Program.h"
#include "tests/support/SimulatedStart.h"

#include <QAction>

#include "app/MainWindow.h"
#include "app/PollingTick.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"

namespace {

class StartupWithReceiver : public SimulatedStart {};

TEST_F(StartupWithReceiver, FindsTheReceiversSettingsFromItsReply)
{
    options.port1 = PortSettings{8, 3, 0, 0, protocolRnbx, protocolRnbx}; // 19200-8-N-1
    start();
    run(3.0);
    EXPECT_EQ(programSession().linkFlags().detectResult, 2);
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption(), "SIM 19200, 8-None-1");
    // Both ends must agree: the program's line has moved to 19200, and the receiver's port still
    // has the setting 8 it was given.
    EXPECT_EQ(receiver().programLine().baudRate, 19200u);
    EXPECT_EQ(receiver().port(0).baudRate, 8);
    EXPECT_TRUE(action("InitializeCold")->isEnabled());
    // Replies come back over the switched line: the lamp keeps lighting.
    run(2.0);
    EXPECT_EQ(control<Lamp>("Shape_RxLED")->brushColor(), clLime);
}

TEST_F(StartupWithReceiver, EarlyModelEndsOnOddParityWithConfigurationDisabled)
{
    options.model = ReceiverModel::Early;
    start();
    // Stops with the countdown used up, one 0.2 s step before the switch to odd parity.
    run(2.6);
    EXPECT_EQ(programSession().tick().startupCountdown, 0);
    run(0.2);
    // Back to 4 at the switch, and the tick of that instant sent 0x62 again.
    EXPECT_EQ(programSession().tick().startupCountdown, 3);
    EXPECT_EQ(programSession().linkFlags().detectResult, 1);
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption(), "SIM 9600, 8-Odd-1");
    EXPECT_FALSE(action("ConfigureGPS")->isEnabled());
    EXPECT_FALSE(action("ConfigureFilters")->isEnabled());
    EXPECT_FALSE(action("ConfigureSerial")->isEnabled());
    // The start-up queries go out again at the new settings, and are answered.
    run(1.0);
    EXPECT_EQ(programSession().tick().startupCountdown, 0);
    EXPECT_EQ(control<Lamp>("Shape_RxLED")->brushColor(), clLime);
}

TEST_F(StartupWithReceiver, SilentReceiverLeavesTheLineAt9600EightNoneOne)
{
    options.model = ReceiverModel::Silent;
    start();
    run(3.0);
    EXPECT_EQ(programSession().linkFlags().detectResult, 0);
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption(), "SIM 9600, 8-None-1");
    EXPECT_EQ(receiver().programLine().parity, Parity::None);
    // The lamp stays grey because no bytes ever arrive.
    EXPECT_EQ(control<Lamp>("Shape_RxLED")->brushColor(), clGray);
}

} // namespace
