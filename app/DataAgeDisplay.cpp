#include "app/DataAgeDisplay.h"

#include <QGroupBox>

#include "app/MainWindow.h"
#include "link/PortWatch.h"
#include "session/ReceiverSession.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "session/ReceiverSession.h"
#include "views/DataAge.h"

namespace {

QGroupBox* groupBox(TForm_Main& form, DataGroup group)
{
    switch (group) {
    case DataGroup::Time: return form.GroupBox_Time;
    case DataGroup::Velocity: return form.GroupBox_Velocity;
    case DataGroup::Delta: return form.GroupBox_DeltaPos;
    case DataGroup::Position: return form.GroupBox_Position;
    case DataGroup::Status: return form.GroupBox_Status;
    case DataGroup::Satellites: return form.GroupBox_Levels;
    case DataGroup::Dop: return form.GroupBox_DOP;
    }
    return nullptr;
}

void markGroup(TForm_Main& form, DataGroup group, bool stale)
{
    int8_t& marked = form.dataAgeMarks.group[std::size_t(group)];
    if (marked == int8_t(stale))
        return;
    for (Panel* panel : groupBox(form, group)->findChildren<Panel*>())
        panel->setStale(stale);
    marked = int8_t(stale);
}

} // namespace

void showDataAge(TForm_Main& form)
{
    ReceiverSession& session = form.session();
    const SerialPort& port = session.port();
    const bool open = port.handle && port.handle->isOpen();
    const DataAgeView age =
        stepDataAge(session.dataAge(), open, session.link().watch.lost, session.viewSeconds(), session.eventLog());
    if (age.silent) {
        std::array<char, 32> room;
        const std::string_view text = noDataText(age.silentFor, room);
        form.Panel_DataAge->setCaption(QString::fromLatin1(text.data(), qsizetype(text.size())));
    } else {
        form.Panel_DataAge->setCaption(QString());
    }
    for (int g = 0; g < dataGroupCount; ++g)
        markGroup(form, DataGroup(g), age.groupOld[std::size_t(g)]);
}
