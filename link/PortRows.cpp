/*
 * Builds the rows of the port dialog, words the note beside a row and finds the row for a chosen
 * port. portRows makes the list, and the other two read it without changing it. All compare
 * through devicePathFor or portDisplayName, so a port matches by shown name or by path.
 */
#include "link/PortRows.h"

#include <algorithm>

#include "link/PortChoice.h"

namespace {
constexpr int comRows = 4;
}

std::vector<PortRow> portRows(const std::vector<std::string>& reported)
{
    std::vector<PortRow> rows;
    for (int number = 1; number <= comRows; ++number) {
        const std::string name = "COM" + std::to_string(number);
        rows.push_back({name, devicePathFor(name), false});
    }
    for (const std::string& location : reported) {
        const std::string name = portDisplayName(location);
        // The search also covers rows added earlier in this loop, so a location reported twice
        // still gives one row.
        const auto same = std::find_if(rows.begin(), rows.end(), [&](const PortRow& row) {
            return row.device == location || row.name == name;
        });
        if (same != rows.end())
            same->present = true;
        else
            rows.push_back({name, location, true});
    }
    return rows;
}

std::string portRowNote(const PortRow& row)
{
    std::string note = portDisplayName(row.device) == row.name ? std::string() : row.device;
    if (!row.present)
        note += note.empty() ? "not present" : ", not present";
    return note;
}

int portRowOf(const std::vector<PortRow>& rows, const std::string& port)
{
    if (port.empty())
        return -1;
    const std::string device = devicePathFor(port);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == port || rows[i].device == port || rows[i].device == device)
            return static_cast<int>(i);
    return -1;
}
