/*
 * Holds one set of receiver settings in two forms, as payload bytes built by hand and as the JSON
 * text that stands for them, so that writing and reading can each be checked against the other
 * form. Broken variants are made from the text by replacing one passage, and each is paired with
 * the message expected for it. The forms depend on each other: a changed byte must be changed in
 * the hex and the values of the text too, and a line added to or taken from the text moves the
 * line numbers in the messages.
 */
#pragma once

// A profile as the program writes it, and the same file damaged in the ways
// a profile is refused for: the tests of the file, of skyvane32-decode
// --profile and of the program share them.

#include <cstdint>
#include <string>
#include <vector>

#include "reports/Profile.h"

// The settings behind sampleProfileJson.
inline Profile sampleProfile()
{
    Profile p;
    auto put = [](ProfilePayload& payload, std::vector<uint8_t> bytes) { payload.take(bytes.data(), int(bytes.size())); };
    // Versions are a major and a minor byte, dates are month, day and years since 1900: 07 06
    // reads "7.6", and 09 0E 63 reads "9/14/99" because 0x63 is 99. The second five bytes give the
    // signal processor's version and date in the same way.
    put(p.identity, {0x07, 0x06, 0x09, 0x0E, 0x63, 0x03, 0x01, 0x06, 0x02, 0x63});
    put(p[ProfileSetting::IoOptions], {0x12, 0x02, 0x01, 0x00});
    // The payload starts with 0x15, the second half of the packet name 8F-15. The datum number
    // follows in bytes 1 and 2, high byte first, so 13 is 00 0D; the other 40 bytes stay zero.
    std::vector<uint8_t> datum(43, 0);
    datum[0] = 0x15;
    datum[2] = 13;
    put(p[ProfileSetting::Datum], datum);
    // Bytes not set below keep 0xFF and appear as FF in the hex of the JSON.
    std::vector<uint8_t> config(40, 0xFF);
    config[0] = 0x03;
    config[1] = 4;
    config[2] = 3;
    config[3] = 1;
    config[6] = 2;
    // Four IEEE singles, high byte first, for bytes 15, 19, 23 and 27. The elevation mask is held
    // in radians: 3D B2 B8 B8 is about 0.08727, which the JSON shows as 5.0 degrees. The others
    // are shown as they are: signal level mask 6.0, PDOP mask 12.0 and PDOP switch 8.0.
    const uint8_t singles[16] = {0x3D, 0xB2, 0xB8, 0xB8, 0x40, 0xC0, 0, 0, 0x41, 0x40, 0, 0, 0x41, 0x00, 0, 0};
    for (int i = 0; i < 16; ++i)
        config[size_t(15 + i)] = singles[i];
    // The DGPS age limit in seconds, 1E in the hex.
    config[35] = 30;
    put(p[ProfileSetting::ReceiverConfig], config);
    // Position-velocity, static and altitude filter in that order, 1 for on; the fourth byte has
    // no value in the JSON.
    put(p[ProfileSetting::Filters], {0x01, 0x01, 0x00, 0x00});
    // Byte 0 tells the port, 00 for port 1 and 01 for port 2, since both use packet BC. Bytes 1
    // and 2 both carry the baud rate code, 7 for 9600. Bytes 7 and 8 are the input and output
    // protocol: 02 is RNBX, and on port 2 08 is RTCM and 04 is NMEA.
    put(p[ProfileSetting::Port1], {0x00, 0x07, 0x07, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00});
    put(p[ProfileSetting::Port2], {0x01, 0x07, 0x07, 0x03, 0x00, 0x00, 0x00, 0x08, 0x04, 0x00});
    p.saved = "2026-12-15T12:00:04Z";
    return p;
}

inline const std::string sampleProfileJson = R"json({
  "schema": "skyvane32-profile",
  "version": 1,
  "saved": "2026-12-15T12:00:04Z",
  "receiver": {
    "packet": "45",
    "hex": "07 06 09 0E 63 03 01 06 02 63",
    "values": {
      "Navigation Version": "7.6",
      "Navigation Date": "9/14/99",
      "Signal Processor Version": "3.1",
      "Signal Processor Date": "6/2/99"
    }
  },
  "settings": {
    "I/O Options": {
      "packet": "55",
      "hex": "12 02 01 00",
      "values": {
        "Output Format": "LLA",
        "LLA Altitude output": "HAE (datum)",
        "Altitude Input": "HAE (datum)",
        "Precision of Output": "double",
        "Velocity": "ENU output",
        "Timing": "UTC time"
      }
    },
    "Datum": {
      "packet": "8F-15",
      "hex": "15 00 0D 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "values": {
        "Datum": "European (13)"
      }
    },
    "Receiver Configuration": {
      "packet": "BB",
      "hex": "03 04 03 01 FF FF 02 FF FF FF FF FF FF FF FF 3D B2 B8 B8 40 C0 00 00 41 40 00 00 41 00 00 00 FF FF FF FF 1E FF FF FF FF",
      "values": {
        "Receiver Mode": "Full Position (3D)",
        "Dynamics Code": "Land",
        "DGPS Mode": "DGPS auto",
        "Track Mode": "Weighted All-in-View",
        "Elevation Mask (degrees)": "5.0",
        "Signal Level Mask (AMU)": "6.0",
        "PDOP Mask": "12.0",
        "PDOP Switch": "8.0",
        "DGPS Age Limit (seconds)": "30"
      }
    },
    "Filters": {
      "packet": "70",
      "hex": "01 01 00 00",
      "values": {
        "Position-Velocity Filter": "on",
        "Static Filter": "on",
        "Altitude Filter": "off"
      }
    },
    "Serial Port 1": {
      "packet": "BC",
      "hex": "00 07 07 03 00 00 00 02 02 00",
      "values": {
        "Baud Rate": "9600",
        "Data Bits": "8",
        "Parity": "None",
        "Stop Bits": "1",
        "Input Protocol": "RNBX",
        "Output Protocol": "RNBX"
      }
    },
    "Serial Port 2": {
      "packet": "BC",
      "hex": "01 07 07 03 00 00 00 08 04 00",
      "values": {
        "Baud Rate": "9600",
        "Data Bits": "8",
        "Parity": "None",
        "Stop Bits": "1",
        "Input Protocol": "RTCM",
        "Output Protocol": "NMEA"
      }
    }
  }
}
)json";

// `from` replaced by `to` in the sample, once.
inline std::string sampleWith(const std::string& from, const std::string& to)
{
    std::string text = sampleProfileJson;
    // Just the first match is replaced, so a passage that occurs more than once needs enough text
    // around it to pick the right one. If nothing matches, the sample comes back whole; used as a
    // damaged profile it would then be accepted, and the test that expects a refusal would fail.
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// One broken text with its expected refusal. The error starts with the line number, because the
// test puts the file name and a colon before it.
struct DamagedProfile {
    const char* what;
    std::string text;
    const char* error; // after "FILE:"
};

inline std::vector<DamagedProfile> damagedProfiles()
{
    return {
        {"not JSON", "hello\n", "1: unexpected character 'h'"},
        {"a comma too many", sampleWith("\"Altitude Filter\": \"off\"", "\"Altitude Filter\": \"off\","),
         "57: expected a member name in double quotes"},
        {"a string cut short", sampleWith("\"Timing\": \"UTC time\"", "\"Timing\": \"UTC time"),
         "25: a string runs past the end of its line"},
        {"another schema", sampleWith("skyvane32-profile", "other-profile"),
         "2: the schema is \"other-profile\", not \"skyvane32-profile\""},
        {"a later version", sampleWith("\"version\": 1", "\"version\": 2"),
         "3: version 2 is not known (this program reads version 1)"},
        {"hex that is not hex", sampleWith("\"01 01 00 00\"", "\"01 01 0G 00\""),
         "52: the hex of \"Filters\" is not pairs of hex digits"},
        {"hex with a sign", sampleWith("\"01 01 00 00\"", "\"01 01 -1 00\""),
         "52: the hex of \"Filters\" is not pairs of hex digits"},
        {"hex with an odd digit", sampleWith("\"01 01 00 00\"", "\"01 01 00 0\""),
         "52: the hex of \"Filters\" is not pairs of hex digits"},
        {"hex a byte short", sampleWith("\"01 01 00 00\"", "\"01 01 00\""),
         "52: the hex of \"Filters\" has 3 bytes; packet 70 has 4"},
        {"hex of another port", sampleWith("\"01 07 07 03 00 00 00 08 04 00\"", "\"00 07 07 03 00 00 00 08 04 00\""),
         "73: the hex of \"Serial Port 2\" begins with 00; packet BC begins with 01"},
        // Values and hex that disagree: which was meant cannot be known.
        {"a value edited", sampleWith("\"Static Filter\": \"on\"", "\"Static Filter\": \"off\""),
         "55: \"Static Filter\" of \"Filters\" says \"off\", which gives 01 00 00 00, but its hex 01 01 00 00 says \"on\""},
        {"the hex edited", sampleWith("\"01 07 07 03 00 00 00 08 04 00\"", "\"01 08 08 03 00 00 00 08 04 00\""),
         "75: \"Baud Rate\" of \"Serial Port 2\" says \"9600\", which gives 01 07 07 03 00 00 00 08 04 00, but its hex "
         "01 08 08 03 00 00 00 08 04 00 says \"19200\""},
        {"a value no field has", sampleWith("\"Static Filter\": \"on\"", "\"Static Filter\": \"maybe\""),
         "55: \"Static Filter\" of \"Filters\" says \"maybe\", which is none of its values"},
        // Values without hex give the bytes: all of them, each in its range.
        {"values without hex, one missing",
         sampleWith("\"hex\": \"01 01 00 00\",\n      \"values\": {\n        \"Position-Velocity Filter\": \"on\",\n"
                    "        \"Static Filter\": \"on\",\n        \"Altitude Filter\": \"off\"",
                    "\"values\": {\n        \"Position-Velocity Filter\": \"on\",\n        \"Static Filter\": \"on\""),
         "52: \"Altitude Filter\" is missing from the values of \"Filters\""},
        {"values without hex out of range",
         sampleWith("\"hex\": \"03 04 03 01 FF FF 02 FF FF FF FF FF FF FF FF 3D B2 B8 B8 40 C0 00 00 41 40 00 00 41 00 00 "
                    "00 FF FF FF FF 1E FF FF FF FF\",\n      \"values\": {\n        \"Receiver Mode\": \"Full Position (3D)\",\n"
                    "        \"Dynamics Code\": \"Land\",\n        \"DGPS Mode\": \"DGPS auto\",\n"
                    "        \"Track Mode\": \"Weighted All-in-View\",\n        \"Elevation Mask (degrees)\": \"5.0\"",
                    "\"values\": {\n        \"Receiver Mode\": \"Full Position (3D)\",\n"
                    "        \"Dynamics Code\": \"Land\",\n        \"DGPS Mode\": \"DGPS auto\",\n"
                    "        \"Track Mode\": \"Weighted All-in-View\",\n        \"Elevation Mask (degrees)\": \"95\""),
         "42: \"Elevation Mask (degrees)\" of \"Receiver Configuration\" says \"95\", which is not a number of 0 to 90 "
         "degrees"},
        {"neither hex nor values",
         sampleWith("\"packet\": \"70\",\n      \"hex\": \"01 01 00 00\",\n      \"values\": {\n"
                    "        \"Position-Velocity Filter\": \"on\",\n        \"Static Filter\": \"on\",\n"
                    "        \"Altitude Filter\": \"off\"\n      }",
                    "\"packet\": \"70\""),
         "50: \"Filters\" has neither \"hex\" nor \"values\""},
        {"a value missing", sampleWith(",\n        \"Altitude Filter\": \"off\"", ""),
         "53: \"Altitude Filter\" is missing from the values of \"Filters\""},
        {"a number for the hex", sampleWith("\"01 01 00 00\"", "7"),
         "52: expected a string for \"hex\", not a number"},
        {"an unknown setting", sampleWith("\"Filters\": {", "\"Filter\": {"), "50: unknown setting \"Filter\""},
        {"a setting twice", sampleWith("\"Serial Port 2\": {", "\"Filters\": {"),
         "71: \"Filters\" appears twice in one object"},
        // Text that would command the terminal or the window that shows it.
        {"terminal commands escaped", sampleWith("2026-12-15T12:00:04Z", "\\u001b]0;owned\\u0007\\u001b[2J"),
         "4: a control character in a string"},
        {"a terminal command raw", sampleWith("2026-12-15T12:00:04Z", "\x1b[2J"), "4: a control character in a string"},
        {"a C1 command", sampleWith("2026-12-15T12:00:04Z", "\xC2\x9B" "2J"), "4: a control character in a string"},
        {"a line break", sampleWith("\"on\"", "\"o\\nn\""), "54: a control character in a string"},
        {"a command in a name", sampleWith("\"Datum\": {", "\"Datum\\u001b[2J\": {"),
         "28: a control character in a string"},
        {"a command outside strings", "\x1b[2J\n", "1: unexpected byte 0x1B"},
        {"text not UTF-8", sampleWith("2026-12-15T12:00:04Z", "\xC0\xAF"), "4: text that is not UTF-8 in a string"},
        {"saved no time", sampleWith("2026-12-15T12:00:04Z", "yesterday"),
         "4: \"saved\" is not a time such as 2026-12-15T12:00:04Z"},
        {"saved on a day no month has", sampleWith("2026-12-15T12:00:04Z", "2026-02-29T12:00:04Z"),
         "4: \"saved\" is not a time such as 2026-12-15T12:00:04Z"},
        {"saved at an hour no day has", sampleWith("2026-12-15T12:00:04Z", "2026-12-15T24:00:04Z"),
         "4: \"saved\" is not a time such as 2026-12-15T12:00:04Z"},
    };
}
