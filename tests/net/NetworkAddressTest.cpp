/*
 * Checks parseNetworkAddress() and hasNetworkScheme() against one table of texts. A row expected
 * to parse is compared by host, port and COM port flag, a failing one by its exact message, so
 * rewording an error means changing its row here.
 */
#include <gtest/gtest.h>

#include "net/NetworkAddress.h"

namespace {

TEST(NetworkAddress, ReadsTheTwoFormsAndSaysWhatIsWrong)
{
    struct Row {
        const char* text;
        bool ok;
        bool comPortControl;
        const char* host;
        uint16_t port;
        const char* error;
    };
    const Row rows[] = {
        {"tcp://192.168.1.20:4001", true, false, "192.168.1.20", 4001, ""},
        {"rfc2217://serial-server.local:2217", true, true, "serial-server.local", 2217, ""},
        {"TCP://Host:1", true, false, "Host", 1, ""},
        {"RFC2217://[::1]:65535", true, true, "::1", 65535, ""},
        {"udp://host:4001", false, false, "", 0,
         "Not a network address: write tcp://HOST:PORT or rfc2217://HOST:PORT."},
        {"tcp://host", false, false, "", 0, "The address has no port: write tcp://HOST:PORT or rfc2217://HOST:PORT."},
        {"tcp://:4001", false, false, "", 0, "The address has no host: write tcp://HOST:PORT or rfc2217://HOST:PORT."},
        {"tcp://host:0", false, false, "", 0, "The port must be a number from 1 to 65535, not \"0\"."},
        {"tcp://host:65536", false, false, "", 0, "The port must be a number from 1 to 65535, not \"65536\"."},
        {"tcp://host:", false, false, "", 0, "The port must be a number from 1 to 65535, not \"\"."},
        {"tcp://host:40x1", false, false, "", 0, "The port must be a number from 1 to 65535, not \"40x1\"."},
        {"tcp://host:-1", false, false, "", 0, "The port must be a number from 1 to 65535, not \"-1\"."},
        {"tcp://ho st:4001", false, false, "", 0, "\"ho st\" is not a host name or address."},
        {"tcp://host/path:4001", false, false, "", 0, "\"host/path\" is not a host name or address."},
        {"rfc2217://[::1:4001", false, false, "", 0,
         "An IPv6 address is written in brackets before the port: rfc2217://[::1]:4001."},
        {"tcp://[zz]:4001", false, false, "", 0, "\"zz\" is not an IPv6 address."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        NetworkAddress address;
        std::string error;
        ASSERT_EQ(parseNetworkAddress(row.text, address, error), row.ok) << error;
        EXPECT_EQ(hasNetworkScheme(row.text), std::string(row.text).find("udp") == std::string::npos);
        // In a failing row host, port and flag are fillers; what a failed parse leaves in address
        // is not checked.
        if (row.ok) {
            EXPECT_EQ(address.comPortControl, row.comPortControl);
            EXPECT_EQ(address.host, row.host);
            EXPECT_EQ(address.port, row.port);
        } else {
            EXPECT_EQ(error, row.error);
        }
    }
}

} // namespace
