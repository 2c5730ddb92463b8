/*
 * Translates between the codes of a serial port record and the rows of the dialog's lists, in both
 * directions. A received payload goes through parsePortConfig and then portConfigView, which picks
 * the control names by port and turns each code into a row and its text. The other way,
 * port1Config and port2Config build a record from the chosen rows. A row is mostly the code
 * itself; data bits are shifted by 3, and one protocol in each direction has a code that differs
 * from its row.
 */
#include "link/PortConfigView.h"

const std::array<const char*, 10> baudRateItems{
    "None", "110  (not supported)", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400"};
// The only row stands for code 3, which is why the data bits conversions shift by 3.
const std::array<const char*, 1> dataBitsItems{"8"};
const std::array<const char*, 3> parityItems{"None", "Odd", "Even"};
const std::array<const char*, 2> stopBitsItems{"1", "2"};
const std::array<const char*, 4> inputProtocolItems{"none", "RNCX", "RNBX", "RTCM"};
const std::array<const char*, 4> outputProtocolItems{"none", "RNCX", "RNBX", "NMEA"};

namespace {

// Sent for a list without a selection; it lies beyond every list here, so reading it back gives no
// selection again.
constexpr uint8_t noCode = 0xFF;
constexpr uint8_t rtcmCode = 8;
constexpr uint8_t nmeaCode = 4;
// RTCM and NMEA both sit in this row of their own list; reordering either list means changing this
// too.
constexpr int lastProtocolRow = 3;

// Takes an int so that a negative position, such as a data bits code below 3 minus 3, fails the
// range check instead of wrapping to a large index.
template <size_t N>
int positionIn(const std::array<const char*, N>&, int position)
{
    return position >= 0 && position < static_cast<int>(N) ? position : -1;
}

template <size_t N>
ChoiceShown shown(const char* control, const std::array<const char*, N>& items, int position)
{
    ChoiceShown c;
    c.control = control;
    c.position = positionIn(items, position);
    c.text = c.position >= 0 ? items[static_cast<size_t>(c.position)] : notSetText;
    return c;
}

uint8_t codeOf(int position)
{
    return position >= 0 ? static_cast<uint8_t>(position) : noCode;
}

} // namespace

std::optional<PortConfig> parsePortConfig(const uint8_t* payload, int length)
{
    // The highest byte read is index 8, so a short payload is refused before any access; bytes
    // past the required length are ignored.
    if (length < portConfigLength)
        return std::nullopt;
    PortConfig c;
    c.port = payload[0];
    c.baudRate = payload[1];
    c.dataBits = payload[3];
    c.parity = payload[4];
    c.stopBits = payload[5];
    c.inputProtocol = payload[7];
    c.outputProtocol = payload[8];
    return c;
}

int baudRatePosition(uint8_t code) { return positionIn(baudRateItems, code); }
// Code 3 gives row 0; code 2 gives -1 and code 4 gives row 1, past the single item, so both show
// no selection.
int dataBitsPosition(uint8_t code) { return positionIn(dataBitsItems, code - 3); }
int parityPosition(uint8_t code) { return positionIn(parityItems, code); }
int stopBitsPosition(uint8_t code) { return positionIn(stopBitsItems, code); }

int inputProtocolPosition(uint8_t code)
{
    // Code 8 would fall outside the four rows, so it is mapped before the range check; codes 4 to
    // 7 stay without a row.
    return positionIn(inputProtocolItems, code == rtcmCode ? lastProtocolRow : code);
}

int outputProtocolPosition(uint8_t code)
{
    return positionIn(outputProtocolItems, code == nmeaCode ? lastProtocolRow : code);
}

uint8_t baudRateCode(int position) { return codeOf(position); }
uint8_t dataBitsCode(int position) { return static_cast<uint8_t>(position + 3); }
uint8_t parityCode(int position) { return codeOf(position); }
uint8_t stopBitsCode(int position) { return codeOf(position); }

uint8_t inputProtocolCode(int position)
{
    // The last row is tested first, because codeOf would send it as 3.
    return position == lastProtocolRow ? rtcmCode : codeOf(position);
}

uint8_t outputProtocolCode(int position)
{
    return position == lastProtocolRow ? nmeaCode : codeOf(position);
}

PortConfigView portConfigView(const PortConfig& c)
{
    PortConfigView v;
    // Port 0 in the record is the dialog's port 1; any other value fills the port 2 controls.
    if (c.port == 0) {
        v.lists[0] = shown("ComboBox_BaudRate", baudRateItems, baudRatePosition(c.baudRate));
        v.lists[1] = shown("ComboBox_DataBits", dataBitsItems, dataBitsPosition(c.dataBits));
        v.lists[2] = shown("ComboBox_Parity", parityItems, parityPosition(c.parity));
        v.lists[3] = shown("ComboBox_StopBits", stopBitsItems, stopBitsPosition(c.stopBits));
        // Only the first four entries are filled, so a reader of the lists has to stop at count.
        v.count = 4;
        return v;
    }
    v.lists[0] = shown("ComboBox_Port2BaudRate", baudRateItems, baudRatePosition(c.baudRate));
    v.lists[1] = shown("ComboBox_Port2DataBits", dataBitsItems, dataBitsPosition(c.dataBits));
    v.lists[2] = shown("ComboBox_Port2Parity", parityItems, parityPosition(c.parity));
    v.lists[3] = shown("ComboBox_Port2StopBits", stopBitsItems, stopBitsPosition(c.stopBits));
    v.lists[4] = shown("ComboBox_Port2Input", inputProtocolItems, inputProtocolPosition(c.inputProtocol));
    v.lists[5] = shown("ComboBox_Port2Output", outputProtocolItems, outputProtocolPosition(c.outputProtocol));
    v.count = 6;
    return v;
}

namespace {

// Fills the port and the four settings only; both callers set the two protocols afterwards.
PortConfig settingsFrom(uint8_t port, const PortListPositions& lists)
{
    PortConfig c;
    c.port = port;
    c.baudRate = baudRateCode(lists.baudRate);
    c.dataBits = dataBitsCode(lists.dataBits);
    c.parity = parityCode(lists.parity);
    c.stopBits = stopBitsCode(lists.stopBits);
    return c;
}

} // namespace

PortConfig port1Config(const PortListPositions& lists)
{
    PortConfig c = settingsFrom(0, lists);
    c.inputProtocol = 2;
    c.outputProtocol = 2;
    return c;
}

PortConfig port2Config(const PortListPositions& lists, int inputPosition, int outputPosition)
{
    PortConfig c = settingsFrom(1, lists);
    c.inputProtocol = inputProtocolCode(inputPosition);
    c.outputProtocol = outputProtocolCode(outputPosition);
    return c;
}

// Checks in a fixed order, so with parity and stop bits both unset the answer is "Parity". The
// result is a string literal and is not to be freed.
const char* missingPort1Choice(const PortListPositions& lists)
{
    if (lists.baudRate < 0)
        return "Baud Rate";
    if (lists.dataBits < 0)
        return "Data Bits";
    if (lists.parity < 0)
        return "Parity";
    if (lists.stopBits < 0)
        return "Stop Bits";
    return nullptr;
}
