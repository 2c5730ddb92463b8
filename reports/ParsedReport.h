#pragma once

#include <variant>

#include "almanac/AlmanacReply.h"
#include "config/DatumReport.h"
#include "config/FiltersReport.h"
#include "config/IoOptionsReport.h"
#include "config/ReceiverConfigReport.h"
#include "link/PortConfigView.h"
#include "navigation/PositionReport.h"
#include "navigation/ReceiverStatusReport.h"
#include "navigation/TimeReport.h"
#include "navigation/VelocityReport.h"
#include "tracking/SatelliteSelection.h"
#include "tracking/SoftwareVersions.h"
#include "tracking/TrackingStatus.h"

// Report 0x4E as parsed: whether the receiver took the initial time.
struct TimeAcceptedReport {
    bool accepted = false;
};

// One report, parsed once by the report layer and read from there by the
// windows' texts, the views, the first fix and the clock. Each parse struct
// stands once: reports of one meaning share it (0x42 and 0x83 both give an
// EcefPosition; the kind says which report it came from, and for a Velocity
// whether it is ECEF or ENU). Nothing for a report unknown, short, or not
// parsed. A satellite selection's list is a view into the payload: it lasts
// as long as the packet does.
using ParsedReport = std::variant<std::monostate, GpsTime, EcefPosition, LlaPosition, Velocity, SoftwareVersions,
                                  Health, MachineStatus, TimeAcceptedReport, IoOptions, AlmanacBlockReply,
                                  TrackingStatus, SatelliteSelection, Filters, DgpsMode, DatumReport,
                                  ReceiverConfig, PortConfig>;
