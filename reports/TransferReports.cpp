#include "reports/TransferReports.h"

#include "almanac/AlmanacReply.h"
#include "link/PortConfigView.h"

bool showPortConfig(ReportState&, const uint8_t* payload, int length, ReportOutput& out)
{
    const auto config = parsePortConfig(payload, length);
    if (!config)
        return false;
    const PortConfig& c = *config;
    out.value("port", int64_t(c.port) + 1);
    out.value("baudRate", int64_t(c.baudRate));
    out.value("dataBits", int64_t(c.dataBits));
    out.value("parity", int64_t(c.parity));
    out.value("stopBits", int64_t(c.stopBits));
    out.value("inputProtocol", int64_t(c.inputProtocol));
    out.value("outputProtocol", int64_t(c.outputProtocol));
    const PortConfigView view = portConfigView(c);
    for (int i = 0; i < view.count; ++i) {
        const ChoiceShown& list = view.lists[std::size_t(i)];
        out.index(Window::Serial, QuotedName(list.control), list.position);
    }
    return true;
}

bool showAlmanacBlockReply(ReportState&, const uint8_t* payload, int length, ReportOutput& out)
{
    const auto reply = parseAlmanacBlockReply(payload, length);
    if (!reply)
        return false;
    out.value("status", int64_t(reply->status));
    out.value("dataType", int64_t(reply->type));
    out.value("satellite", int64_t(reply->prn));
    out.value("length", int64_t(reply->length));
    out.value("carried", int64_t(reply->carried));
    return true;
}
