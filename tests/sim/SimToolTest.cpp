// The stand-alone receiver, started as a process and reached over its
// pseudo-terminal through the program's own serial device.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/QtSerialDevice.h"
#include "protocol/Framing.h"

namespace {

// A child process whose standard output we read.
class Tool {
public:
    explicit Tool(std::vector<std::string> args)
    {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            if (FILE* quiet = std::fopen("/dev/null", "w"))
                ::dup2(::fileno(quiet), STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv{const_cast<char*>(SKYVANE_SIM_TOOL)};
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(SKYVANE_SIM_TOOL, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        output_ = ::fdopen(out[0], "r");
    }

    ~Tool()
    {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_)
            std::fclose(output_);
    }

    std::string line()
    {
        char buffer[4096];
        if (!std::fgets(buffer, sizeof buffer, output_))
            return {};
        std::string s(buffer);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        return s;
    }

    std::string rest()
    {
        std::string all;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, output_))
            all += buffer;
        return all;
    }

    // Exit status after `signal` (0 sends none).
    int stop(int signal)
    {
        if (signal != 0)
            ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    FILE* output_ = nullptr;
};

TEST(SimTool, HelpAndAWrongOption)
{
    Tool help({"--help"});
    const std::string text = help.rest();
    EXPECT_EQ(help.stop(0), 0);
    for (const char* word : {"--model", "--place", "--fault", "drop-replies", "no-almanac", "--version"})
        EXPECT_NE(text.find(word), std::string::npos) << word;

    Tool wrong({"--model=unheard-of"});
    EXPECT_EQ(wrong.stop(0), 2);
}

TEST(SimTool, AnswersAQueryOverItsPseudoTerminal)
{
    int argc = 1;
    char name[] = "test_sim_tool";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    Tool tool({"--place=48.8584,2.2945,35"});
    const std::string path = tool.line();
    ASSERT_EQ(path.rfind("/dev/", 0), 0u) << path;

    SerialPort port;
    port.handle = std::make_unique<QtSerialDevice>(QString::fromStdString(path));
    std::string error;
    ASSERT_TRUE(port.handle->open(error)) << error;
    ASSERT_TRUE(port.handle->setLine(LineSettings{}));

    // The port-settings reply comes by itself once the device is open.
    std::string text;
    QElapsedTimer timer;
    timer.start();
    while (text.find("\r\n") == std::string::npos && timer.elapsed() < 3000) {
        port.handle->waitForData(50);
        uint8_t buffer[512];
        const int n = port.handle->read(buffer, sizeof buffer);
        text.append(reinterpret_cast<const char*>(buffer), n);
    }
    const auto at = text.find("PR");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.find(",9600,8,1,N,", at), std::string::npos) << text;

    const uint8_t query[] = {0x10, 0x35, 0x10, 0x03};
    port.handle->write(query, sizeof query);
    std::vector<uint8_t> options;
    timer.restart();
    while (options.empty() && timer.elapsed() < 3000) {
        port.handle->waitForData(50);
        pollPort(port, [&](const ReportPacket& p) {
            if (p.id == 0x55)
                options.assign(p.payload, p.payload + p.length);
        });
    }
    EXPECT_EQ(options, (std::vector<uint8_t>{0x02, 0x02, 0x00, 0x00}));

    port.handle->close();
    EXPECT_EQ(tool.stop(SIGTERM), 0);
}

} // namespace
