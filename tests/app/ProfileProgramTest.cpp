// The Profile menu on the virtual receiver in virtual time: a profile saved,
// a setting changed, the profile compared and restored, port 1 restored
// through its proof, a receiver that leaves a query unanswered, and damaged
// files refused before anything is sent.
#include "tests/support/Program.h"
#include "tests/support/SimulatedStart.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <fstream>
#include <sstream>

#include "session/EventLog.h"
#include "app/MainWindow.h"
#include "app/ProfileWindow.h"
#include "config/Commands.h"
#include "link/PortDriver.h"
#include "platform/Panel.h"
#include "reports/ProfileFile.h"
#include "tests/reports/ProfileSamples.h"
#include "tests/support/CommandWatch.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// The profile window while it is there, else null.
ProfileWindow* profileWindow()
{
    // The cast is unchecked and holds as long as the window of that name is a ProfileWindow. A
    // null from findWindow stays null through it.
    return static_cast<ProfileWindow*>(findWindow(QStringLiteral("Form_Profile")));
}

using Box = ScriptedDialogs::Box;

// A file that is missing or cannot be opened reads as empty text, with no error of its own; the
// checks on the content then fail instead. Binary mode keeps the bytes as they are on disk, line
// ends included.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The commands among the packets that change a setting, as against the
// queries, which carry no values.
bool setsASetting(const Packet& p)
{
    // The same ids serve for query and change, so the payload length decides: 0xBC with the one
    // byte 0x00 asks for port 1, 0xBC with ten bytes sets a port. A packet with one of these ids
    // and another length is not counted.
    const size_t n = p.payload.size();
    return (p.id == 0x35 && n == 4) || (p.id == 0x8E && n == 3) || (p.id == 0xBB && n == 40) ||
           (p.id == 0x70 && n == 4) || (p.id == 0xBC && n == 10);
}

// A query for a setting or a change of one.
bool touchesASetting(const Packet& p)
{
    // The length does not matter here, so this is the stricter test, for cases where not even a
    // query may go out.
    return p.id == 0x35 || p.id == 0x8E || p.id == 0xBB || p.id == 0x70 || p.id == 0xBC;
}

// Runs the program on the simulated receiver with a CommandWatch around the device, so that a test
// sees the packets sent. A test notes line->sent.size() as its mark, queues the answers the
// dialogs will want, triggers the menu action, lets virtual time pass with wait(), and then looks
// at the packets after the mark, the receiver's own state, the boxes shown and the rows of the
// profile window.
class ProfileProgram : public SimulatedStart {
protected:
    // Not owned: the program holds the device through the unique_ptr that makeDevice returns. If a
    // device is made again, this points at the new one, and marks taken on the old one's list no
    // longer apply.
    CommandWatch* line = nullptr;
    TemporaryFolder folder;
    // Read at the moment a device is made, so a derived fixture must set it before it calls SetUp
    // of this class.
    bool rawLink = false;

    void SetUp() override
    {
        SimulatedStart::SetUp();
        options.place = defaultPlace();
        // A copy of the maker, taken before it is replaced. Calling devices.makeDevice from inside
        // the new one would call itself without end.
        DeviceMaker simulated = devices.makeDevice;
        devices.makeDevice = [this, simulated](const std::string& path) -> std::unique_ptr<SerialDevice> {
            auto device = std::make_unique<CommandWatch>(simulated(path));
            device->raw = rawLink;
            line = device.get();
            return device;
        };
        // The wrapped maker has to be in place before this, or the program would open an unwatched
        // device and `line` would stay null.
        start();
        // Packets sent in these three seconds of virtual time lie before a test's first mark and
        // are not counted by it.
        run(3.0);
    }

    // Lets time pass and the boxes the ticks asked for come up.
    void wait(double seconds)
    {
        run(seconds);
        QCoreApplication::processEvents();
    }

    QString pathOf(const char* name) const { return QString::fromStdString((folder / name).string()); }

    // Saves through the menu and parses the file just written, so the result is what the file
    // holds, not what the program had in memory. Tests also use the returned profile as a starting
    // point to alter and write out under another name.
    Profile saveProfile(const char* name)
    {
        // The answer must be queued before the action that asks for it is triggered.
        boxes.queueFileName(pathOf(name));
        action("ProfileSave")->trigger();
        wait(1.0);
        Profile saved;
        std::string error;
        // EXPECT and not ASSERT, because a fatal assertion can stand only in a function that
        // returns void. After a failure here the test goes on with whatever was read.
        EXPECT_TRUE(readProfile(readFile(folder / name), name, saved, error)) << error;
        return saved;
    }

    // The mark is an earlier line->sent.size(): with 40 packets then and 43 now, the packets at
    // 40, 41 and 42 are looked at. The order of sending is kept, which the port 1 test relies on.
    std::vector<Packet> settingsSentSince(size_t mark) const
    {
        std::vector<Packet> sets;
        for (size_t i = mark; i < line->sent.size(); ++i)
            if (setsASetting(line->sent[i]))
                sets.push_back(line->sent[i]);
        return sets;
    }

    // File dialogs are recorded in the same list and are left out here, so the indices count
    // messages and questions alone, in the order shown. The list runs from the last
    // boxes.boxes.clear(), or from the start of the test.
    std::vector<Box> messages() const
    {
        std::vector<Box> found;
        for (const Box& b : boxes.boxes)
            if (b.kind == Box::Message || b.kind == Box::YesNo)
                found.push_back(b);
        return found;
    }

    // The profile window must exist, as there is no check for null. A state other than Same counts
    // as marked, not just Differs. The rows are copied, so the result outlives a later read-back.
    static std::vector<ComparisonRow> markedRows()
    {
        std::vector<ComparisonRow> marked;
        for (const ComparisonRow& r : profileWindow()->rows())
            if (r.state != ComparisonRow::State::Same)
                marked.push_back(r);
        return marked;
    }
};

TEST_F(ProfileProgram, SaveWritesEverySettingTheReceiverReports)
{
    const size_t mark = line->sent.size();
    const Profile saved = saveProfile("receiver.json");
    EXPECT_TRUE(messages().empty());

    // The queries went out, each once.
    const std::vector<Packet> queries{{0x35, {}}, {0x8E, {0x15}}, {0xBB, {0x03}}, {0x70, {}}, {0xBC, {0x00}}, {0xBC, {0x01}}};
    // A count of exactly one catches a query left out as well as one sent twice.
    for (const Packet& q : queries)
        EXPECT_EQ(std::count(line->sent.begin() + long(mark), line->sent.end(), q), 1) << q;

    for (ProfileSetting s : profileSettings)
        EXPECT_TRUE(saved[s].present) << profileSettingKind(s).name;
    // The identity is kept apart from the settings in profileSettings, so the loop above does not
    // cover it.
    EXPECT_TRUE(saved.identity.present);
    // What the receiver holds, byte for byte.
    EXPECT_EQ(saved[ProfileSetting::Filters].bytes[0], receiver().filters()[0]);
    EXPECT_EQ(saved[ProfileSetting::Filters].bytes[2], receiver().filters()[2]);
    // Compares sixteen bytes, 15 to 30, at the same offset on both sides; the end at 31 is
    // exclusive.
    EXPECT_TRUE(std::equal(receiver().receiverConfig() + 15, receiver().receiverConfig() + 31,
                           saved[ProfileSetting::ReceiverConfig].bytes.begin() + 15));
    EXPECT_EQ(saved[ProfileSetting::IoOptions].bytes[0], receiver().ioOption(0));
    // Where it went: on the status line and in the event log.
    const QString said = "Profile saved: " + QDir::toNativeSeparators(pathOf("receiver.json"));
    EXPECT_EQ(control<Panel>("Panel_Hint")->caption(), said);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(programSession().eventLog().lines().empty());
    EXPECT_EQ(programSession().eventLog().lines().back().text, said);
    // The file gives the values in words beside the hex bytes; these lines check the words.
    const std::string text = readFile(folder / "receiver.json");
    EXPECT_NE(text.find("\"Input Protocol\": \"RTCM\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Datum\": \"WGS-84 (0)\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Navigation Version\": \"7.6\""), std::string::npos) << text;
}

// Save, change one setting, compare: one row differs. Restore: that setting
// alone goes out, and read back, every row agrees.
TEST_F(ProfileProgram, RestoreSendsOnlyTheSettingThatChangedAndThenEveryRowAgrees)
{
    const Profile saved = saveProfile("receiver.json");
    const uint8_t* f = receiver().filters();
    // The value at the time of saving. The change below must move the receiver away from it and
    // the restore must bring it back.
    const bool altitude = f[2] != 0;
    // The other two flags go out as they are, so that a single field differs from the profile.
    sendFilters(programSession().port(), f[0] != 0, f[1] != 0, !altitude);
    run(0.4);
    // Without this proof that the change arrived, the comparison would have nothing to find and
    // the rest would mean little.
    ASSERT_NE(receiver().filters()[2] != 0, altitude);

    boxes.queueFileName(pathOf("receiver.json"));
    action("ProfileCompare")->trigger();
    wait(1.0);
    ASSERT_TRUE(profileWindow());
    EXPECT_TRUE(window("Form_Profile")->isVisible());
    std::vector<ComparisonRow> marked = markedRows();
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].settingName, "Filters");
    EXPECT_EQ(marked[0].field, "Altitude Filter");
    EXPECT_EQ(marked[0].state, ComparisonRow::State::Differs);
    // The time in the sentence comes from the file as read back, so the check does not depend on
    // the clock.
    EXPECT_EQ(child<QLabel>(window("Form_Profile"), "Label_Summary")->text(), "\"receiver.json\", saved " + QString::fromStdString(saved.saved) +
                                                       ", beside the receiver: 1 of 31 rows differ: Filters (Altitude Filter).");
    // Marked in words too, not in colour only.
    const int row = int(std::find_if(profileWindow()->rows().begin(), profileWindow()->rows().end(),
                                     [](const ComparisonRow& r) { return r.state != ComparisonRow::State::Same; }) -
                        profileWindow()->rows().begin());
    EXPECT_EQ(control<QTableWidget>("Grid_Compare")->item(row, 4)->text(), "differs");

    // The text copy.
    boxes.queueFileName(pathOf("compare.txt"));
    control<QPushButton>("Button_SaveText")->click();
    const std::string copy = readFile(folder / "compare.txt");
    // The run of spaces is part of the check, since the columns of the text copy are padded. In
    // the next check the line break shows that the state ends its line.
    EXPECT_NE(copy.find("Filters                 Altitude Filter"), std::string::npos) << copy;
    EXPECT_NE(copy.find("differs\n"), std::string::npos) << copy;

    // Taken after the test's own change of the filters, which must not be counted as part of the
    // restore.
    const size_t mark = line->sent.size();
    boxes.queueFileName(pathOf("receiver.json"));
    boxes.queueYesNo(true);
    action("ProfileRestore")->trigger();
    wait(1.0);
    // One wait is enough for the question to be answered and the settings sent, as the port 1 test
    // shows; the second gives the read-back its time.
    wait(1.0);
    const ProfilePayload& filters = saved[ProfileSetting::Filters];
    const std::vector<Packet> sets = settingsSentSince(mark);
    ASSERT_EQ(sets.size(), 1u);
    // The command carries the three filter bytes of the profile and a closing 0x00, which makes
    // the four bytes that setsASetting looks for.
    EXPECT_EQ(sets[0], (Packet{0x70, {filters.bytes[0], filters.bytes[1], filters.bytes[2], 0x00}}));
    EXPECT_EQ(receiver().filters()[2] != 0, altitude);
    EXPECT_TRUE(markedRows().empty());
    EXPECT_EQ(child<QLabel>(window("Form_Profile"), "Label_Summary")->text(),
              "Sent Filters from \"receiver.json\", then read back: every row agrees with the profile.");
    // The boxes have not been cleared in this test, so a single entry also shows that saving,
    // comparing and the text copy raised no message.
    const std::vector<Box> asked = messages();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, Box::YesNo);
    EXPECT_EQ(asked[0].text, "The receiver holds other values than \"receiver.json\" for Filters.\n\n"
                             "Send the profile's values for it to the receiver?");
    EXPECT_TRUE(action("ProfileRestore")->isEnabled());
}

// "&Restore" in the window restores the profile it shows, as Profile >
// "&Restore Profile..." would, without asking for the file again; a damaged
// file opened meanwhile does not take its place.
TEST_F(ProfileProgram, TheCompareWindowRestoresTheProfileItShows)
{
    const Profile saved = saveProfile("receiver.json");
    const uint8_t* f = receiver().filters();
    sendFilters(programSession().port(), f[0] != 0, f[1] != 0, f[2] == 0);
    run(0.4);
    boxes.queueFileName(pathOf("receiver.json"));
    action("ProfileCompare")->trigger();
    wait(1.0);
    ASSERT_TRUE(profileWindow());
    ASSERT_EQ(markedRows().size(), 1u);
    EXPECT_TRUE(control<QPushButton>("Button_Restore")->isEnabled());

    std::ofstream(folder / "damaged.json", std::ios::binary) << damagedProfiles().front().text;
    boxes.queueFileName(pathOf("damaged.json"));
    action("ProfileCompare")->trigger();
    // Drops the file dialogs and the refusal recorded so far, so that the count at the end covers
    // the restore alone.
    boxes.boxes.clear();

    const size_t mark = line->sent.size();
    boxes.queueYesNo(true);
    control<QPushButton>("Button_Restore")->click();
    // Checked before time passes: the button and the menu command are both off from the click on,
    // and the button is on again after the read-back.
    EXPECT_FALSE(control<QPushButton>("Button_Restore")->isEnabled()) << "one command at a time";
    EXPECT_FALSE(action("ProfileRestore")->isEnabled());
    wait(1.0);
    wait(1.0);
    const ProfilePayload& filters = saved[ProfileSetting::Filters];
    const std::vector<Packet> sets = settingsSentSince(mark);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0], (Packet{0x70, {filters.bytes[0], filters.bytes[1], filters.bytes[2], 0x00}}));
    EXPECT_TRUE(markedRows().empty());
    EXPECT_EQ(child<QLabel>(window("Form_Profile"), "Label_Summary")->text(),
              "Sent Filters from \"receiver.json\", then read back: every row agrees with the profile.");
    // The question, and no file dialog.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "The receiver holds other values than \"receiver.json\" for Filters.\n\n"
                                   "Send the profile's values for it to the receiver?");
    EXPECT_TRUE(control<QPushButton>("Button_Restore")->isEnabled());
}

// A profile edited by hand: a value changed and its hex deleted. The values
// give the bytes, and the restore sends them.
TEST_F(ProfileProgram, AProfileEditedInItsValuesIsRestoredFromThem)
{
    saveProfile("receiver.json");
    // Copied by value, because the restore changes what the receiver holds.
    const std::array<uint8_t, 3> f{receiver().filters()[0], receiver().filters()[1], receiver().filters()[2]};
    const std::string now = f[2] ? "on" : "off";
    const std::string wanted = f[2] ? "off" : "on";
    std::string text = readFile(folder / "receiver.json");
    // Both searches below start here, so they find the hex and the altitude value of this setting
    // and not of one written earlier in the file.
    const size_t filters = text.find("\"Filters\": {");
    const size_t hex = text.find("\"hex\"", filters);
    // Removes from the key through its line break, which is the + 1: with the key at 100 and the
    // break at 130, 31 characters go. If a search finds nothing, erase or replace throws and the
    // test fails, rather than going on with an unedited file.
    text.erase(hex, text.find('\n', hex) + 1 - hex);
    const std::string altitude = "\"Altitude Filter\": \"" + now + "\"";
    text.replace(text.find(altitude, filters), altitude.size(), "\"Altitude Filter\": \"" + wanted + "\"");
    std::ofstream(folder / "edited.json", std::ios::binary) << text;

    const size_t mark = line->sent.size();
    boxes.queueFileName(pathOf("edited.json"));
    boxes.queueYesNo(true);
    action("ProfileRestore")->trigger();
    wait(1.0);
    wait(1.0);
    const std::vector<Packet> sets = settingsSentSince(mark);
    ASSERT_EQ(sets.size(), 1u);
    // Bytes made from "on" and "off" are 1 and 0. With f[2] at 1 the file says "off" and the third
    // byte sent is 0; the first two keep their meaning.
    EXPECT_EQ(sets[0], (Packet{0x70, {uint8_t(f[0] != 0), uint8_t(f[1] != 0), uint8_t(f[2] == 0), 0x00}}));
    EXPECT_EQ(receiver().filters()[2] != 0, wanted == "on");
    EXPECT_TRUE(markedRows().empty());
}

// Port 1 carries the link: it goes last, and the PC's line follows it.
TEST_F(ProfileProgram, RestoreOfPort1SwitchesThePcsLineWithItAndReadsBackAtTheNewRate)
{
    Profile profile = saveProfile("receiver.json");
    ProfilePayload& port1 = profile[ProfileSetting::Port1];
    // The rate is held as an index, not as a number: 8 stands for 19200, 7 for 9600 and 1 for 110.
    // Both bytes are set alike.
    port1.bytes[1] = port1.bytes[2] = 8; // 19200
    // Flips the lowest bit, 0 to 1 or 1 to 0, so that a second setting differs and the order of
    // sending can be seen.
    profile[ProfileSetting::Filters].bytes[0] ^= 1;
    std::ofstream(folder / "faster.json", std::ios::binary) << profileJson(profile);

    const size_t mark = line->sent.size();
    boxes.queueFileName(pathOf("faster.json"));
    boxes.queueYesNo(true);
    action("ProfileRestore")->trigger();
    wait(1.0);
    const std::vector<Packet> sets = settingsSentSince(mark);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].id, 0x70);
    // The leading 0x00 names port 1, as in its query, and the two 0x08 are the new rate.
    EXPECT_EQ(sets[1], (Packet{0xBC, {0x00, 0x08, 0x08, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00}}));
    EXPECT_EQ(receiver().programLine().baudRate, 19200u);
    wait(2.0);
    // Ports are counted from 0 in the simulated receiver, so port(0) is port 1.
    EXPECT_EQ(receiver().port(0).baudRate, 8);
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption(), "SIM 19200, 8-None-1");
    EXPECT_TRUE(markedRows().empty());
    EXPECT_EQ(child<QLabel>(window("Form_Profile"), "Label_Summary")->text(),
              "Sent Filters and Serial Port 1 from \"faster.json\", then read back: every row agrees with the profile.");
    EXPECT_EQ(messages().size(), 1u); // the question only
}

// A rate the receiver cannot take: the PC's port goes back as after "&Set
// Port 1", and the read-back marks port 1 and says so.
TEST_F(ProfileProgram, RestoreOfAPort1TheReceiverCannotTakeFallsBackAndSaysSo)
{
    Profile profile = saveProfile("receiver.json");
    ProfilePayload& port1 = profile[ProfileSetting::Port1];
    port1.bytes[1] = port1.bytes[2] = 1; // 110 baud
    std::ofstream(folder / "slow.json", std::ios::binary) << profileJson(profile);

    boxes.queueFileName(pathOf("slow.json"));
    boxes.queueYesNo(true);
    action("ProfileRestore")->trigger();
    wait(1.0);
    // The PC's side has gone to the new rate although the receiver did not follow; it stays there
    // until the proof fails.
    EXPECT_EQ(receiver().programLine().baudRate, 110u);
    wait(2.0);
    EXPECT_FALSE(action("ProfileRestore")->isEnabled()) << "the read-back waits for the proof";
    wait(3.0);
    EXPECT_EQ(receiver().programLine().baudRate, 9600u);
    // The receiver's own port still has index 7, so going back to 9600 brings the two sides
    // together and the read-back can run.
    EXPECT_EQ(receiver().port(0).baudRate, 7);
    const std::vector<ComparisonRow> marked = markedRows();
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].field, "Baud Rate");
    EXPECT_EQ(marked[0].inFile, "110  (not supported)");
    EXPECT_EQ(marked[0].inReceiver, "9600");
    const std::vector<Box> said = messages();
    // In order: the question before sending, the failed proof of port 1, and the result of the
    // read-back.
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[1].text, "The receiver did not answer at 110 baud; back at 9600, 8-None-1.");
    EXPECT_EQ(said[2].text, "After the restore, the receiver does not agree with \"slow.json\" in one row:\n"
                            "Serial Port 1, Baud Rate: 110  (not supported) in the profile, 9600 in the receiver");
}

// The receiver never gets the query for port 2: after three seconds the box
// names it, and without the user's yes no file is written.
TEST_F(ProfileProgram, AReceiverThatDoesNotAnswerOneQueryIsNamedAndNothingIsSavedUnasked)
{
    // The whole payload is compared, so the query for port 1, 0xBC with 0x00, still gets through.
    line->swallow = [](const Packet& p) { return p.id == 0xBC && p.payload == Bytes{0x01}; };
    // No yes is queued for the question that follows, so it counts as not agreed to.
    boxes.queueFileName(pathOf("partial.json"));
    action("ProfileSave")->trigger();
    wait(2.8);
    EXPECT_TRUE(messages().empty());
    // One command at a time.
    EXPECT_FALSE(action("ProfileCompare")->isEnabled());
    // 2.8 and 0.4 make 3.2 seconds, so the two waits lie on either side of the three-second limit.
    wait(0.4);
    std::vector<Box> asked = messages();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, Box::YesNo);
    EXPECT_EQ(asked[0].text, "The receiver did not answer for Serial Port 2 (0xBC 01) within 3 seconds.\n\n"
                             "Save a profile without it?");
    EXPECT_FALSE(std::filesystem::exists(folder / "partial.json"));
    EXPECT_TRUE(action("ProfileCompare")->isEnabled());

    // Said yes to, the profile holds the others.
    boxes.queueYesNo(true);
    // The query is still swallowed, so this save runs into the same limit; what differs is the yes
    // queued for it.
    action("ProfileSave")->trigger();
    wait(3.2);
    Profile saved;
    std::string error;
    ASSERT_TRUE(readProfile(readFile(folder / "partial.json"), "partial.json", saved, error)) << error;
    EXPECT_FALSE(saved[ProfileSetting::Port2].present);
    EXPECT_TRUE(saved[ProfileSetting::Port1].present);
    EXPECT_TRUE(saved[ProfileSetting::Datum].present);
}

TEST_F(ProfileProgram, ADamagedProfileIsRefusedWithItsLineAndNothingIsSent)
{
    const std::filesystem::path file = folder / "damaged.json";
    for (QAction* command : {action("ProfileCompare"), action("ProfileRestore")}) {
        for (const DamagedProfile& d : damagedProfiles()) {
            SCOPED_TRACE(command->objectName().toStdString() + ": " + d.what);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << d.text;
            boxes.boxes.clear();
            // Mark and cleared boxes are renewed in each round, so a failure belongs to the sample
            // named in the trace.
            const size_t mark = line->sent.size();
            boxes.queueFileName(pathOf("damaged.json"));
            // No wait follows: the refusal comes while the action is being triggered, before
            // virtual time moves on.
            command->trigger();
            // Neither a query for a setting nor a setting.
            for (size_t i = mark; i < line->sent.size(); ++i)
                EXPECT_FALSE(touchesASetting(line->sent[i])) << line->sent[i];
            const std::vector<Box> said = messages();
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0].text, "\"damaged.json\" is not a profile Skyvane32 can use; it may be damaged. Nothing was sent.");
            EXPECT_EQ(said[0].detail, QStringLiteral("damaged.json:") + QString::fromUtf8(d.error));
        }
    }
    // Holds after all the rounds: a refused file does not open the window, not even through the
    // compare command.
    EXPECT_FALSE(profileWindow());
}

TEST_F(ProfileProgram, AProfileThatCannotBeWrittenIsSaidAndLeavesNoFile)
{
    // The folder in the path does not exist, so the file cannot be created.
    const QString path = pathOf("no-such-folder/receiver.json");
    boxes.queueFileName(path);
    action("ProfileSave")->trigger();
    wait(1.0);
    const std::vector<Box> said = messages();
    ASSERT_EQ(said.size(), 1u);
    // The reason between the two fixed parts is not spelled out here, so the start and the end are
    // checked apart.
    EXPECT_TRUE(said[0].text.startsWith("Could not write the profile \"" + path + "\": ")) << said[0].text.toStdString();
    EXPECT_TRUE(said[0].text.endsWith(". Nothing was saved.")) << said[0].text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

// Through a raw network stream no line setting reaches the receiver's port:
// port 1 is not sent, the rest is, and the box says why port 1 still differs.
class ProfileOnRawLink : public ProfileProgram {
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, where the device is made and takes the value.
        rawLink = true;
        ProfileProgram::SetUp();
    }
};

TEST_F(ProfileOnRawLink, RestoreLeavesPort1AndSaysWhy)
{
    Profile profile = saveProfile("receiver.json");
    ProfilePayload& port1 = profile[ProfileSetting::Port1];
    port1.bytes[1] = port1.bytes[2] = 8;
    // A second difference, which can be sent over this link, shows that leaving out port 1 does
    // not hold up the rest.
    profile[ProfileSetting::Filters].bytes[2] ^= 1;
    std::ofstream(folder / "faster.json", std::ios::binary) << profileJson(profile);

    const size_t mark = line->sent.size();
    boxes.queueFileName(pathOf("faster.json"));
    boxes.queueYesNo(true);
    action("ProfileRestore")->trigger();
    wait(1.0);
    wait(1.0);
    const std::vector<Packet> sets = settingsSentSince(mark);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].id, 0x70);
    EXPECT_EQ(receiver().port(0).baudRate, 7);
    const std::vector<ComparisonRow> marked = markedRows();
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].settingName, "Serial Port 1");
    EXPECT_EQ(marked[0].field, "Baud Rate");
    const std::vector<Box> said = messages();
    // The question and the report after the read-back. There is no message about a failed proof,
    // since port 1 was not tried.
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1].text, "After the restore, the receiver does not agree with \"faster.json\" in one row:\n"
                            "Serial Port 1, Baud Rate: 19200 in the profile, 9600 in the receiver\n\n"
                            "SIM is a raw network stream: line settings cannot reach the receiver's port through it, "
                            "so Serial Port 1 was not sent.");
}

} // namespace
