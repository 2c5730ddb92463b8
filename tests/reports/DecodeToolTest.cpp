// skyvane32-decode as a user runs it: files, standard input, errors.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/reports/ProfileSamples.h"

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
};

// Runs the tool through the shell with `arguments`; stderr goes where
// `arguments` sends it. A run that would wait for ever is ended after 20 s
// (status 124).
ToolRun run(const std::string& arguments)
{
    const std::string command = "timeout 20 " + std::string(SKYVANE_DECODE_TOOL) + " " + arguments;
    ToolRun r;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return r;
    std::array<char, 4096> chunk;
    std::size_t n;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        r.out.append(chunk.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

class DecodeTool : public testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("decode-tool-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        record = (dir / "two.rnb").string();
        std::ofstream(record, std::ios::binary) << std::string("\x10\x82\x03\x10\x03\x55\x10\x99\x01\x10\x03", 11);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::string record;
};

TEST_F(DecodeTool, DecodesFilesAndStandardInput)
{
    const ToolRun file = run(record);
    EXPECT_EQ(file.status, 0);
    EXPECT_EQ(file.out, "       0  0x82     Differential position fix mode: Panel_DGPS Auto (Diff. currently on)\n"
                        "       6  0x99     unknown report: 01\n");
    const ToolRun piped = run("--json - < " + record);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out.substr(0, 24), R"({"offset":0,"id":"0x82",)");
}

TEST_F(DecodeTool, StatsGoToStandardErrorOnly)
{
    EXPECT_EQ(run("--stats " + record + " 2>/dev/null").out, "");
    const ToolRun stats = run("--stats " + record + " 2>&1");
    EXPECT_EQ(stats.status, 0);
    EXPECT_NE(stats.out.find("bytes: 11\n"), std::string::npos) << stats.out;
    EXPECT_NE(stats.out.find("packets: 2\n"), std::string::npos);
    EXPECT_NE(stats.out.find("0x82 (Differential position fix mode): 1"), std::string::npos);
    EXPECT_NE(stats.out.find("bytes outside frames: 1\n"), std::string::npos);
    EXPECT_NE(stats.out.find("unknown reports: 1\n"), std::string::npos);
}

TEST_F(DecodeTool, AFileThatCannotBeReadIsNamedWithItsReasonAndTheRestIsDecoded)
{
    const std::string missing = (dir / "missing.rnb").string();
    const ToolRun r = run(missing + " " + dir.string() + " " + record + " 2>&1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("skyvane32-decode: " + missing + ": No such file or directory\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("skyvane32-decode: " + dir.string() + ": Is a directory\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("0x82     Differential position fix mode"), std::string::npos);
}

// What is not a regular file is refused in every mode with the system's
// reason and status 1: a FIFO is never waited on, a device never read, a
// folder never taken for an empty track.
TEST_F(DecodeTool, WhatIsNotARegularFileIsRefusedInEveryModeWithItsReason)
{
    const std::string fifo = (dir / "fifo.rnb").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = (dir / "folder.rnb").string();
    std::filesystem::create_directory(folder);
    const struct {
        const char* what;
        std::string path;
        const char* reason;
    } inputs[] = {
        {"missing", (dir / "missing.rnb").string(), "No such file or directory"},
        {"a folder", folder, "Is a directory"},
        {"a FIFO", fifo, "Is a FIFO, not a regular file"},
        {"a device", "/dev/zero", "Is a character device, not a regular file"},
    };
    const struct {
        const char* options;
        const char* said; // before the file's name
    } modes[] = {
        {"", "skyvane32-decode: "},      {"--json ", "skyvane32-decode: "}, {"--stats ", "skyvane32-decode: "},
        {"--gpx ", "skyvane32-decode: "}, {"--kml ", "skyvane32-decode: "}, {"--profile ", ""},
    };
    for (const auto& m : modes)
        for (const auto& in : inputs) {
            SCOPED_TRACE(std::string(m.options) + in.what);
            const ToolRun r = run(m.options + in.path + " 2>&1");
            EXPECT_EQ(r.status, 1);
            const std::string line = m.said + in.path + ": " + in.reason + "\n";
            EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
            // No track is begun for it.
            EXPECT_EQ(r.out.find("<trk>"), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find("<Folder>"), std::string::npos) << r.out;
        }
    // Standard input is taken as it is; a read of it that fails is named
    // with the reason that read gave.
    for (const auto& m : modes) {
        if (!*m.said)
            continue;
        SCOPED_TRACE(std::string(m.options) + "standard input");
        const ToolRun r = run(m.options + std::string("- < ") + folder + " 2>&1");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find("skyvane32-decode: standard input: Is a directory\n"), std::string::npos) << r.out;
    }
}

// Output lost on a full disk must not end as a success: a script taking the
// decoding would go on with half of it.
TEST_F(DecodeTool, OutputThatCannotBeWrittenEndsWithStatus1AndSaysSo)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    const std::string full = "skyvane32-decode: standard output: No space left on device\n";
    // Standard error to the pipe, standard output to the full device.
    const struct {
        std::string arguments;
        std::string said;
    } cases[] = {
        {record + " 2>&1 >/dev/full", full},
        {"--json " + record + " 2>&1 >/dev/full", full},
        {"--json - < " + record + " 2>&1 >/dev/full", full},
        {"--help 2>&1 >/dev/full", full},
        {"--stats " + record + " 2>/dev/full", ""},
        // A track's count on standard error.
        {"--gpx " + record + " >/dev/null 2>/dev/full", ""},
        {"--kml " + record + " >/dev/null 2>/dev/full", ""},
    };
    for (const auto& c : cases) {
        const ToolRun r = run(c.arguments);
        EXPECT_EQ(r.status, 1) << c.arguments;
        EXPECT_EQ(r.out, c.said) << c.arguments;
    }
}

TEST_F(DecodeTool, HelpAndUnknownOptions)
{
    const ToolRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: skyvane32-decode [--json] [--stats] [FILE...]", 0), 0u);
    EXPECT_EQ(run("--bogus 2>/dev/null").status, 2);
}

TEST_F(DecodeTool, PrintsAProfileAsText)
{
    const std::string profile = (dir / "receiver.json").string();
    std::ofstream(profile, std::ios::binary) << sampleProfileJson;
    const ToolRun r = run("--profile " + profile + " 2>&1");
    EXPECT_EQ(r.status, 0);
    const std::string head = "Saved: 2026-12-15T12:00:04Z\n"
                             "Receiver (07 06 09 0E 63 03 01 06 02 63)\n"
                             "  Navigation Version: 7.6\n"
                             "  Navigation Date: 9/14/99\n"
                             "  Signal Processor Version: 3.1\n";
    EXPECT_EQ(r.out.substr(0, head.size()), head);
    EXPECT_NE(r.out.find("\nFilters (01 01 00 00)\n"
                         "  Position-Velocity Filter: on\n"
                         "  Static Filter: on\n"
                         "  Altitude Filter: off\n"
                         "Serial Port 1 (00 07 07 03 00 00 00 02 02 00)\n"
                         "  Baud Rate: 9600\n"),
              std::string::npos)
        << r.out;
    const std::string tail = "  Output Protocol: NMEA\n";
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
}

// A damaged profile: the file, its line and the reason on standard error,
// nothing on standard output, and status 1.
TEST_F(DecodeTool, RefusesADamagedProfileWithItsLineAndReason)
{
    const std::string profile = (dir / "damaged.json").string();
    for (const DamagedProfile& d : damagedProfiles()) {
        SCOPED_TRACE(d.what);
        std::ofstream(profile, std::ios::binary | std::ios::trunc) << d.text;
        EXPECT_EQ(run("--profile " + profile + " 2>/dev/null").out, "");
        const ToolRun r = run("--profile " + profile + " 2>&1");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, profile + ":" + d.error + "\n");
    }
    const ToolRun missing = run("--profile " + (dir / "none.json").string() + " 2>&1");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, (dir / "none.json").string() + ": No such file or directory\n");
    EXPECT_EQ(run("--profile 2>/dev/null").status, 2);
    EXPECT_EQ(run("--profile " + profile + " " + record + " 2>/dev/null").status, 2);
}

} // namespace
