#include "sim/tool/ToolOptions.h"

#include <cstdlib>
#include <sstream>

namespace {

constexpr double degreesToRadians = 3.14159265358979323846 / 180.0;

bool parseNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0';
}

bool parsePlace(const std::string& text, Geodetic& place)
{
    std::vector<double> parts;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        double v = 0;
        if (!parseNumber(item, v))
            return false;
        parts.push_back(v);
    }
    if (parts.size() < 2 || parts.size() > 3 || parts[0] < -90 || parts[0] > 90 || parts[1] < -180
        || parts[1] > 180)
        return false;
    place = {parts[0] * degreesToRadians, parts[1] * degreesToRadians, parts.size() == 3 ? parts[2] : 0.0};
    return true;
}

bool parseFault(const std::string& text, ReceiverFaults& faults)
{
    if (text == "split-frames")
        faults.splitFrames = true;
    else if (text == "garbage")
        faults.garbageBetweenFrames = true;
    else if (text == "short-payloads")
        faults.shortPayloads = true;
    else if (text == "reject-time")
        faults.rejectInitialTime = true;
    else if (text == "no-almanac")
        faults.ignoreAlmanac = true;
    else if (text.rfind("drop-replies", 0) == 0) {
        double n = 2;
        if (text.size() > 12 && (text[12] != ':' || !parseNumber(text.substr(13), n)))
            return false;
        if (n < 1)
            return false;
        faults.dropEveryNthReply = int(n);
    } else
        return false;
    return true;
}

} // namespace

bool parseToolOptions(const std::vector<std::string>& args, ToolOptions& options, std::string& error)
{
    options.receiver.place = defaultPlace();
    for (const std::string& arg : args) {
        const auto eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : arg.substr(eq + 1);
        double number = 0;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (name == "--model" && value == "normal") {
            options.receiver.model = ReceiverModel::Normal;
        } else if (name == "--model" && value == "early") {
            options.receiver.model = ReceiverModel::Early;
        } else if (name == "--model" && value == "silent") {
            options.receiver.model = ReceiverModel::Silent;
        } else if (name == "--place" && parsePlace(value, options.receiver.place)) {
        } else if (name == "--speed" && parseNumber(value, number) && number >= 0) {
            options.receiver.speed = number;
        } else if (name == "--gps-utc-offset" && parseNumber(value, number)) {
            options.gpsUtcOffset = number;
        } else if (name == "--fault" && parseFault(value, options.receiver.faults)) {
        } else {
            error = "unknown or malformed option: " + arg;
            return false;
        }
    }
    return true;
}

const char* toolUsage()
{
    return "Usage: skyvane32-sim [options]\n"
           "\n"
           "Serves one virtual RNBX receiver on a new pseudo-terminal. The first line\n"
           "printed is the device path to open; the receiver runs until interrupted\n"
           "(SIGINT or SIGTERM). A break cannot cross a pseudo-terminal, so the\n"
           "port-settings reply is sent right after the other side opens the device.\n"
           "\n"
           "Options:\n"
           "  --model=normal|early|silent  normal: current firmware (default);\n"
           "                               early: firmware 5, 9600-8-O-1, no break reply,\n"
           "                               single precision, no 0x70/0x8E/0xBB/0xBC;\n"
           "                               not on a Linux pseudo-terminal: it drops\n"
           "                               the parity bit, so the line runs 8-None-1\n"
           "                               while the program says 8-Odd-1, and only\n"
           "                               garbled bytes pass;\n"
           "                               silent: never answers\n"
           "  --place=LAT,LON[,ALT]        where it stands, degrees and metres above the\n"
           "                               ellipsoid (default 51.4779,-0.0015,46)\n"
           "  --speed=M/S                  drive a 300 m circle around the place\n"
           "  --gps-utc-offset=SECONDS     GPS-UTC offset it reports (default 18)\n"
           "  --fault=FAULT                switch on a fault; may be repeated:\n"
           "      drop-replies[:N]         drop every N-th answer to a command (default 2)\n"
           "      split-frames             end reads inside frames\n"
           "      garbage                  stray bytes before every frame\n"
           "      short-payloads           every report cut to half its payload\n"
           "      reject-time              answer the initial time with \"N\"\n"
           "      no-almanac               never answer almanac requests\n"
           "  --help                       this text\n"
           "  --version                    the version\n";
}
