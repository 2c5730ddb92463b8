/*
 * Parallel tables of control names for an eight-row display, so that code can go from a row number
 * to the controls in that row. The index is one less than the number in the name: row 2 gives
 * Panel_SV3, Panel_AMU3, Panel_AZ3, Panel_EL3 and Panel_TS3. Valid rows are 0 to 7, and the arrays
 * check no index themselves.
 */
#pragma once

#include "reports/ReportOutput.h"

// Names of the controls that come eight to a table, by row (0-based).
inline constexpr QuotedName panelSvNames[8] = {"Panel_SV1", "Panel_SV2", "Panel_SV3", "Panel_SV4",
                                                "Panel_SV5", "Panel_SV6", "Panel_SV7", "Panel_SV8"};
inline constexpr QuotedName panelAmuNames[8] = {"Panel_AMU1", "Panel_AMU2", "Panel_AMU3", "Panel_AMU4",
                                                 "Panel_AMU5", "Panel_AMU6", "Panel_AMU7", "Panel_AMU8"};
inline constexpr QuotedName panelAzNames[8] = {"Panel_AZ1", "Panel_AZ2", "Panel_AZ3", "Panel_AZ4",
                                                "Panel_AZ5", "Panel_AZ6", "Panel_AZ7", "Panel_AZ8"};
inline constexpr QuotedName panelElNames[8] = {"Panel_EL1", "Panel_EL2", "Panel_EL3", "Panel_EL4",
                                                "Panel_EL5", "Panel_EL6", "Panel_EL7", "Panel_EL8"};
inline constexpr QuotedName panelTsNames[8] = {"Panel_TS1", "Panel_TS2", "Panel_TS3", "Panel_TS4",
                                                "Panel_TS5", "Panel_TS6", "Panel_TS7", "Panel_TS8"};
