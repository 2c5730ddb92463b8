// How a port change that was not answered is named in the box.
#include <gtest/gtest.h>

#include "link/PortProof.h"

namespace {

TEST(PortProof, NamesTheRateAloneWhenOnlyTheRateChanged)
{
    const PortConfig at9600{0, 7, 3, 0, 0, 2, 2};
    struct Row {
        PortConfig to;
        const char* named;
    };
    const Row rows[] = {
        {{0, 1, 3, 0, 0, 2, 2}, "110 baud"},
        {{0, 8, 3, 0, 0, 2, 2}, "19200 baud"},
        {{0, 8, 2, 1, 0, 2, 2}, "19200, 7-Odd-1"},
        {{0, 7, 3, 0, 1, 2, 2}, "9600, 8-None-2"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(describeSettings(row.to, at9600), row.named);
}

} // namespace
