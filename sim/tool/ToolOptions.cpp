/*
 * Turns command-line arguments into a ToolOptions and holds the help text. parseToolOptions() goes
 * from left to right, splits each argument at its first '=' and runs it through one chain of
 * conditions, where parsePlace() and parseFault() both check a value and store it. An argument
 * that no branch accepts, malformed values included, reaches the error at the chain's end; the
 * socket options have their own messages. Faults add up and a second socket option is refused,
 * while other repeated values overwrite. On failure the options may be partly filled in.
 */
#include "sim/tool/ToolOptions.h"

#include <cstdlib>
#include <sstream>

namespace {

constexpr double degreesToRadians = 3.14159265358979323846 / 180.0;

// Accepts text only if strtod() uses all of it: "12x" stops at the x and fails. Ranges are left to
// the caller, and value may be overwritten even when the result is false.
bool parseNumber(const std::string& text, double& value)
{
    // strtod() on empty text would leave end at the terminator and pass as 0, so an option without
    // a value has to be caught here.
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0';
}

// Takes "LAT,LON" or "LAT,LON,ALT". place is written only after every check has passed, so a
// refused value leaves the earlier one in force.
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
    // The count is tested first, because parts[0] and parts[1] exist only with two or more items.
    if (parts.size() < 2 || parts.size() > 3 || parts[0] < -90 || parts[0] > 90 || parts[1] < -180
        || parts[1] > 180)
        return false;
    // Angles are kept in radians, the altitude as given: "51.4779,-0.0015" becomes about 0.8985
    // and -0.000026, with altitude 0.
    place = {parts[0] * degreesToRadians, parts[1] * degreesToRadians, parts.size() == 3 ? parts[2] : 0.0};
    return true;
}

// Sets the one fault named and leaves the others alone, which is what lets --fault be repeated.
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
        // "drop-replies" is 12 characters long, so text[12] must be the colon and the number
        // starts at 13: "drop-replies:5" gives 5, the bare word keeps 2. "drop-replies:" fails
        // because parseNumber() refuses empty text.
        double n = 2;
        if (text.size() > 12 && (text[12] != ':' || !parseNumber(text.substr(13), n)))
            return false;
        if (n < 1)
            return false;
        // The fraction is cut off, so 2.9 counts as 2. The smallest accepted N, 1, means every
        // reply.
        faults.dropEveryNthReply = int(n);
    } else
        return false;
    return true;
}

} // namespace

bool parseToolOptions(const std::vector<std::string>& args, ToolOptions& options, std::string& error)
{
    // Set before the loop so that --place can replace it.
    options.receiver.place = defaultPlace();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        // Without '=', name is the whole argument and value is empty; "--speed" alone then fails
        // in parseNumber() and ends in the general error.
        std::string value = eq == std::string::npos ? std::string() : arg.substr(eq + 1);
        double number = 0;
        // Only these two may take their value from the next argument, and ++i keeps the loop from
        // reading that port as an option. The others need '=': "--seed 5" is refused at "--seed".
        const bool socketOption = name == "--tcp" || name == "--rfc2217";
        // "--tcp PORT" as well as "--tcp=PORT".
        if (socketOption && eq == std::string::npos && i + 1 < args.size())
            value = args[++i];
        if (socketOption) {
            // The range tests come before the conversion to int, so the number fits. The last test
            // refuses fractions: 80.5 becomes 80 and no longer matches.
            if (!parseNumber(value, number) || number < 0 || number > 65535 || number != double(int(number))) {
                error = name + " needs a port from 0 to 65535 (0: any free port), not \"" + value + "\"";
                return false;
            }
            // A line other than PseudoTerminal means an earlier argument chose a socket, so giving
            // the same option twice is refused too.
            if (options.line != ToolLine::PseudoTerminal) {
                error = "--tcp and --rfc2217 serve one socket: give only one";
                return false;
            }
            options.line = name == "--tcp" ? ToolLine::RawSocket : ToolLine::ComPortControl;
            options.socketPort = static_cast<uint16_t>(number);
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a malformed argument later still makes the whole call
            // fail.
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (name == "--model" && value == "normal") {
            // A model name that matches none of these three branches ends in the general error.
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
        } else if (name == "--seed" && parseNumber(value, number) && number >= 0 && number <= 4294967295.0
                   && number == double(uint32_t(number))) {
            // The range was tested before the comparison converted number to uint32_t, so
            // 4294967295 is the largest seed accepted; 1.5 fails because it converts to 1.
            options.receiver.seed = uint32_t(number);
        } else {
            error = "unknown or malformed option: " + arg;
            return false;
        }
    }
    return true;
}

const char* toolUsage()
{
    // One string literal joined from its pieces: the pointer stays valid for the whole run and
    // must not be freed. The text repeats values set elsewhere, such as the 2 for drop-replies in
    // parseFault(), so a change there needs one here.
    return "Usage: skyvane32-sim [options]\n"
           "\n"
           "Serves one virtual RNBX receiver on a new pseudo-terminal, or with --tcp\n"
           "or --rfc2217 on a socket of the loopback interface, as a serial server on\n"
           "the network would. The first line printed is what to open: the device\n"
           "path, or the address (tcp://127.0.0.1:PORT, rfc2217://127.0.0.1:PORT).\n"
           "The receiver runs until interrupted (SIGINT or SIGTERM).\n"
           "\n"
           "A break cannot cross a pseudo-terminal or a raw socket, so there the\n"
           "port-settings reply is sent right after the other side opens the device\n"
           "or connects.\n"
           "\n"
           "Options:\n"
           "  --tcp PORT                   serve on 127.0.0.1:PORT (0: any free port),\n"
           "                               bytes as they are: the serial line between\n"
           "                               server and receiver stays at the receiver's\n"
           "                               power-on settings, so a port change sent to\n"
           "                               the receiver cuts the link, as it would\n"
           "  --rfc2217 PORT               serve on 127.0.0.1:PORT (0: any free port)\n"
           "                               with Telnet COM port control: the rate, data\n"
           "                               bits, parity, stop bits and break the client\n"
           "                               sets reach the receiver's line, and each\n"
           "                               command is answered; every new client starts\n"
           "                               at 9600 baud, 8-None-1\n"
           "                               (one client at a time; the next may connect\n"
           "                               when it leaves)\n"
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
           "  --seed=N                     seed of the times from a reset to the first\n"
           "                               fix (cold 35 to 60 s, warm 10 to 25 s);\n"
           "                               the same seed gives the same times (default 1)\n"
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
