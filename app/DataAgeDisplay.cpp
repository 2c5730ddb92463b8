/*
 * Steps the session's data age once, from the port's state and the session's time, and shows the
 * result in the main window. The strip's caption is written on each call, while a group's panels
 * are touched only when its mark changes.
 */
#include "app/DataAgeDisplay.h"

#include <QGroupBox>

#include "app/MainWindow.h"
#include "link/PortWatch.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "session/ReceiverSession.h"
#include "views/DataAge.h"

void showDataAge(TForm_Main& form)
{
    ReceiverSession& session = form.session();
    const SerialPort& port = session.port();
    const bool open = port.handle && port.handle->isOpen();
    form.showDataAge(
        stepDataAge(session.dataAge(), open, session.link().watch.lost, session.viewSeconds(), session.eventLog()));
}

void TForm_Main::showDataAge(const DataAgeView& age)
{
    if (age.silent) {
        // The text may lie in this buffer, so it is copied into a QString before the buffer goes
        // out of scope.
        std::array<char, 32> room;
        const std::string_view text = noDataText(age.silentFor, room);
        Panel_DataAge->setCaption(QString::fromLatin1(text.data(), qsizetype(text.size())));
    } else {
        Panel_DataAge->setCaption(QString());
    }
    for (int g = 0; g < dataGroupCount; ++g) {
        QGroupBox* group = nullptr;
        switch (DataGroup(g)) {
        case DataGroup::Time: group = GroupBox_Time; break;
        case DataGroup::Velocity: group = GroupBox_Velocity; break;
        case DataGroup::Delta: group = GroupBox_DeltaPos; break;
        case DataGroup::Position: group = GroupBox_Position; break;
        case DataGroup::Status: group = GroupBox_Status; break;
        case DataGroup::Satellites: group = GroupBox_Levels; break;
        case DataGroup::Dop: group = GroupBox_DOP; break;
        }
        const bool stale = age.groupOld[std::size_t(g)];
        int8_t& marked = dataAgeMarks_.group[std::size_t(g)];
        // Marks start at -1, which equals neither 0 nor 1, so the first pass sets each group's
        // panels. After that a group going from current to old, 0 to 1, is greyed once and then
        // skipped until it changes back.
        if (marked == int8_t(stale) || !group)
            continue;
        for (Panel* panel : group->findChildren<Panel*>())
            panel->setStale(stale);
        marked = int8_t(stale);
    }
}
