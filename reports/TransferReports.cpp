/*
 * Puts out the fields of a serial port report and of an almanac reply as named values; the port
 * report also sets the choice lists of the serial window. Neither function uses the state it is
 * given.
 */
#include "reports/TransferReports.h"

#include "almanac/AlmanacReply.h"
#include "link/PortConfigView.h"

void showPortConfig(ReportState&, const PortConfig& c, ReportOutput& out)
{
    // Widened before 1 is added; port 0 is given as 1.
    out.value("port", int64_t(c.port) + 1);
    out.value("baudRate", int64_t(c.baudRate));
    out.value("dataBits", int64_t(c.dataBits));
    out.value("parity", int64_t(c.parity));
    out.value("stopBits", int64_t(c.stopBits));
    out.value("inputProtocol", int64_t(c.inputProtocol));
    out.value("outputProtocol", int64_t(c.outputProtocol));
    const PortConfigView view = portConfigView(c);
    // Only the first `count` entries of the lists are used.
    for (int i = 0; i < view.count; ++i) {
        const ChoiceShown& list = view.lists[std::size_t(i)];
        out.index(Window::Serial, QuotedName(list.control), list.position);
    }
}

void showAlmanacBlockReply(ReportState&, const AlmanacBlockReply& reply, ReportOutput& out)
{
    out.value("status", int64_t(reply.status));
    out.value("dataType", int64_t(reply.type));
    out.value("satellite", int64_t(reply.prn));
    out.value("length", int64_t(reply.length));
    out.value("carried", int64_t(reply.carried));
}
