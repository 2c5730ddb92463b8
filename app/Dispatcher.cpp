#include "app/Dispatcher.h"

#include "app/MainWindow.h"
#include "app/ReportDisplay.h"
#include "platform/Lamp.h"
#include "reports/ReportTable.h"

namespace {
// Reused for every packet: the receive path allocates nothing.
ReportOutput shown;
} // namespace

void dispatchReport(const ReportPacket& packet)
{
    Form_Main->Shape_RxLED->setBrushColor(clLime);
    reportState.detectResult = linkFlags.detectResult;
    decodeReport(reportState, packet.id, packet.payload, packet.length, shown);
    linkFlags.detectResult = reportState.detectResult;
    showReport(shown, windowControls);
}
