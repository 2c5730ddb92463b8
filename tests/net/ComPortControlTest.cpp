/*
 * Checks, byte by byte, a Telnet client that controls a remote serial port through option 44.
 * Outgoing commands are written into the caller's buffer, while incoming bytes go through
 * receive(), which separates serial data from negotiation and from the server's answers. Replies
 * to the server collect inside the client until the caller has fetched and cleared them. The
 * client also counts the commands that still wait for an answer, and most tests check that count
 * or the agreed and refused state together with the bytes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/ComPortControl.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace telnet;
// The Telnet escape byte, 0xFF. The tables also use it where 0xFF is plain data that has to be
// doubled.
constexpr uint8_t I = iac;

// Sizes the buffer generously and cuts it to the length returned. The call also makes the client
// remember what it has asked for, so a server that then agrees gets no further reply.
Bytes greetingOf(comport::Client& client)
{
    Bytes out(32);
    out.resize(size_t(client.greeting(out.data())));
    return out;
}

// Feeds `in` and returns what the client would send back.
Bytes repliesTo(comport::Client& client, const Bytes& in, Bytes* data = nullptr)
{
    // Taking the commands out and undoubling 0xFF can only shorten the input, so a buffer as long
    // as the input is enough.
    Bytes out(in.size());
    out.resize(size_t(client.receive(in.data(), int(in.size()), out.data())));
    if (data)
        *data = out;
    // Copied before clearReplies(), so that the next call returns only what is new.
    const Bytes replies(client.replies(), client.replies() + client.replyLength());
    client.clearReplies();
    return replies;
}

TEST(ComPortClient, OffersComPortControlBinaryAndNoGoAhead)
{
    comport::Client client;
    EXPECT_EQ(greetingOf(client), (Bytes{I, will, 44, I, will, 0, I, doOption, 0, I, will, 3, I, doOption, 3}));
    // Until the server has answered, option 44 is neither agreed nor refused; the two flags are
    // not opposites.
    EXPECT_FALSE(client.agreed());
    EXPECT_FALSE(client.refused());
}

// The server's side of the negotiation after the greeting, and what the
// client answers: what it asked for is taken without a word, what it knows
// is agreed to once, what it does not know is refused.
TEST(ComPortClient, NegotiatesAsTheServerAnswers)
{
    // What the server sends after the greeting, the exact reply expected, and the state it leaves.
    struct Row {
        const char* name;
        Bytes fromServer;
        Bytes replies;
        bool agreed, refused;
    };
    // The client answers only when something changes, because two sides that acknowledge each
    // other's acknowledgements would never stop. In the row that switches option 0 off twice, the
    // first request gets a wont and the second gets silence. A server offering will 44 is turned
    // down, but that settles nothing about the client's own offer, so both flags stay false.
    const Row rows[] = {
        {"the server agrees to all", {I, doOption, 44, I, doOption, 0, I, will, 0, I, doOption, 3, I, will, 3},
         {}, true, false},
        {"agreement said twice is not answered", {I, doOption, 44, I, doOption, 44, I, will, 0, I, will, 0},
         {}, true, false},
        {"the server refuses COM port control", {I, dont, 44}, {}, false, true},
        {"options the client does not know are refused",
         {I, doOption, 44, I, doOption, 24, I, will, 1, I, will, 31},
         {I, wont, 24, I, dont, 1, I, dont, 31}, true, false},
        {"a server that would do COM port control itself is refused", {I, will, 44}, {I, dont, 44}, false, false},
        {"an agreed option switched off is acknowledged once",
         {I, doOption, 44, I, doOption, 0, I, dont, 0, I, dont, 0, I, will, 3, I, wont, 3},
         {I, wont, 0, I, dont, 3}, true, false},
        {"agreed, then switched off: COM port control refused",
         {I, doOption, 44, I, dont, 44}, {I, wont, 44}, false, true},
        {"a request refused while it is asked: no answer", {I, wont, 0, I, dont, 3}, {}, false, false},
        {"refused, then asked for again: agreed", {I, doOption, 44, I, dont, 44, I, doOption, 44},
         {I, wont, 44, I, will, 44}, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        comport::Client client;
        // The bytes are not needed here; the call only puts the client's requests in place.
        greetingOf(client);
        EXPECT_EQ(repliesTo(client, row.fromServer), row.replies);
        EXPECT_EQ(client.agreed(), row.agreed);
        EXPECT_EQ(client.refused(), row.refused);
    }
}

TEST(ComPortClient, AnOptionTheServerOffersFirstIsAgreedToOnce)
{
    comport::Client client; // no greeting: the server speaks first
    // Without a greeting nothing has been asked for, so will 0 is answered with do 0 and do 3 with
    // will 3. The repeated will 0 then gets no reply.
    EXPECT_EQ(repliesTo(client, {I, will, 0, I, doOption, 3, I, will, 0}), (Bytes{I, doOption, 0, I, will, 3}));
}

// Each command as its literal bytes on the wire, and the server's answer.
TEST(ComPortClient, EncodesEachCommandAndReadsItsAnswer)
{
    struct Row {
        const char* name;
        uint8_t code;
        uint32_t value;
        Bytes wire;
        Bytes answer;
    };
    // An answer carries the command's code plus 100, so 1 comes back as 101. The baud rate travels
    // as four bytes, highest first: 9600 is 00 00 25 80. The other values take one byte. A 0xFF
    // inside a value is sent twice, as the row with 255 shows.
    const Row rows[] = {
        {"SET-BAUDRATE 9600", comport::SetBaudRate, 9600, {I, sb, 44, 1, 0x00, 0x00, 0x25, 0x80, I, se},
         {I, sb, 44, 101, 0x00, 0x00, 0x25, 0x80, I, se}},
        {"SET-BAUDRATE 115200", comport::SetBaudRate, 115200, {I, sb, 44, 1, 0x00, 0x01, 0xC2, 0x00, I, se},
         {I, sb, 44, 101, 0x00, 0x01, 0xC2, 0x00, I, se}},
        {"SET-BAUDRATE 255, its 0xFF escaped", comport::SetBaudRate, 255,
         {I, sb, 44, 1, 0x00, 0x00, 0x00, I, I, I, se}, {I, sb, 44, 101, 0x00, 0x00, 0x00, I, I, I, se}},
        {"SET-DATASIZE 7", comport::SetDataSize, 7, {I, sb, 44, 2, 7, I, se}, {I, sb, 44, 102, 7, I, se}},
        {"SET-PARITY odd", comport::SetParity, comport::parityOdd, {I, sb, 44, 3, 2, I, se},
         {I, sb, 44, 103, 2, I, se}},
        {"SET-STOPSIZE 2", comport::SetStopSize, comport::stopTwo, {I, sb, 44, 4, 2, I, se},
         {I, sb, 44, 104, 2, I, se}},
        {"SET-CONTROL break on", comport::SetControl, comport::controlBreakOn, {I, sb, 44, 5, 5, I, se},
         {I, sb, 44, 105, 5, I, se}},
        {"SET-CONTROL break off", comport::SetControl, comport::controlBreakOff, {I, sb, 44, 5, 6, I, se},
         {I, sb, 44, 105, 6, I, se}},
        {"SET-CONTROL DTR on", comport::SetControl, comport::controlDtrOn, {I, sb, 44, 5, 8, I, se},
         {I, sb, 44, 105, 8, I, se}},
        {"SET-CONTROL RTS on", comport::SetControl, comport::controlRtsOn, {I, sb, 44, 5, 11, I, se},
         {I, sb, 44, 105, 11, I, se}},
        {"SET-CONTROL no flow control", comport::SetControl, comport::controlNoFlowControl,
         {I, sb, 44, 5, 1, I, se}, {I, sb, 44, 105, 1, I, se}},
        {"PURGE-DATA both", comport::PurgeData, comport::purgeBoth, {I, sb, 44, 12, 3, I, se},
         {I, sb, 44, 112, 3, I, se}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        comport::Client client;
        Bytes wire(comport::maxMessageBytes);
        wire.resize(size_t(client.command(row.code, row.value, wire.data())));
        EXPECT_EQ(wire, row.wire);
        EXPECT_EQ(client.waiting(row.code), 1);
        EXPECT_FALSE(client.allAnswered());
        uint32_t value = 0;
        // Until the server replies there is nothing to read, even though the value sent is known.
        EXPECT_FALSE(client.answer(row.code, value));

        // The answer split around the data that surrounds it.
        Bytes stream{0x10, 0xFF, 0xFF};
        stream.insert(stream.end(), row.answer.begin(), row.answer.end());
        stream.push_back(0x03);
        Bytes data;
        // The first five bytes end just after the start of the subnegotiation, so the client has
        // to carry its place in the message over to the next call.
        EXPECT_EQ(repliesTo(client, Bytes(stream.begin(), stream.begin() + 5), &data), Bytes{});
        Bytes rest;
        repliesTo(client, Bytes(stream.begin() + 5, stream.end()), &rest);
        data.insert(data.end(), rest.begin(), rest.end());
        // The doubled 0xFF arrives as one byte, and nothing of the answer leaks into the data.
        EXPECT_EQ(data, (Bytes{0x10, 0xFF, 0x03}));
        EXPECT_EQ(client.waiting(row.code), 0);
        EXPECT_TRUE(client.allAnswered());
        ASSERT_TRUE(client.answer(row.code, value));
        EXPECT_EQ(value, row.value);
        EXPECT_EQ(client.unreadable(), 0);
    }
}

TEST(ComPortClient, LineSettingsAreSevenCommands)
{
    comport::Client client;
    Bytes wire(comport::Client::maxLineBytes);
    wire.resize(size_t(client.line({19200, 7, Parity::Even, StopBits::Two}, wire.data())));
    // 19200 is 4B 00. After rate, data size, parity and stop size come three SET-CONTROL commands:
    // no flow control, DTR on and RTS on.
    EXPECT_EQ(wire, (Bytes{I, sb, 44, 1, 0x00, 0x00, 0x4B, 0x00, I, se, I, sb, 44, 2, 7, I, se,
                           I, sb, 44, 3, 3, I, se, I, sb, 44, 4, 2, I, se, I, sb, 44, 5, 1, I, se,
                           I, sb, 44, 5, 8, I, se, I, sb, 44, 5, 11, I, se}));
    // Commands that share a code are counted, not just flagged, so all three answers must arrive
    // before the line counts as set.
    EXPECT_EQ(client.waiting(comport::SetControl), 3);
}

// Answers the client cannot read are counted and change nothing; what the
// server tells unasked (line and modem state) is no answer either.
TEST(ComPortClient, MalformedAndUnaskedSubnegotiations)
{
    struct Row {
        const char* name;
        Bytes in;
        int unreadable;
    };
    // Codes above 100 are answers only if they match a command the client can send. 113 would
    // belong to a command 13 and counts as unreadable, while 106 is a notice the server may send
    // by itself and does not.
    const Row rows[] = {
        {"an answer to SET-BAUDRATE with two bytes", {I, sb, 44, 101, 0x25, 0x80, I, se}, 1},
        {"an answer with no value", {I, sb, 44, 103, I, se}, 1},
        {"an empty COM port subnegotiation", {I, sb, 44, I, se}, 1},
        {"a client's command sent back", {I, sb, 44, 1, 0, 0, 0x25, 0x80, I, se}, 1},
        {"an answer code beyond the last", {I, sb, 44, 113, 1, I, se}, 1},
        {"another option's subnegotiation", {I, sb, 24, 1, I, se}, 1},
        {"NOTIFY-LINESTATE, unasked", {I, sb, 44, 106, 0x60, I, se}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        comport::Client client;
        uint8_t wire[comport::maxMessageBytes];
        // One real command is left open, so the checks below can show that a bad answer neither
        // settles it nor supplies a value.
        client.command(comport::SetBaudRate, 9600, wire);
        EXPECT_EQ(repliesTo(client, row.in), Bytes{});
        EXPECT_EQ(client.unreadable(), row.unreadable);
        EXPECT_EQ(client.waiting(comport::SetBaudRate), 1);
        uint32_t value = 0;
        EXPECT_FALSE(client.answer(comport::SetBaudRate, value));
    }
}

// A server flooding the client with requests gets no more answers than
// fit; the data around them still comes through.
TEST(ComPortClient, AFloodOfNegotiationIsAnsweredOnlyAsFarAsItFits)
{
    comport::Client client;
    Bytes flood;
    // The options run from 100 to 199, none of which the client knows, so each request calls for a
    // refusal of three bytes. Answering all 1000 would take 3000 bytes.
    for (int i = 0; i < 1000; ++i)
        flood.insert(flood.end(), {0x41, I, doOption, uint8_t(100 + i % 100)});
    Bytes data;
    const Bytes replies = repliesTo(client, flood, &data);
    EXPECT_EQ(data, Bytes(1000, 0x41));
    EXPECT_LE(replies.size(), size_t(comport::Client::replyCapacity));
    // Replies that do not fit are dropped whole; half a refusal would garble whatever is sent
    // next.
    EXPECT_EQ(replies.size() % 3, 0u);
}

} // namespace
