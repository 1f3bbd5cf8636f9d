/*
 * Compares a record's parallel lists with the expected pieces and items, index by index. The sizes
 * are asserted before each loop, because the loops index the record by the length of the expected
 * spans.
 */
#include "WholeRecord.h"

#include <gtest/gtest.h>

namespace loopvard::levelrules {

void ExpectWhole(const GameLevelData& r, std::span<const WholePiece> pieces,
                 std::span<const WholeItem> items) {
    ASSERT_EQ(r.trackType.size(), pieces.size());
    ASSERT_EQ(r.trackCoordinates.size(), pieces.size());
    ASSERT_EQ(r.trackRotations.size(), pieces.size());
    // Rebuilt in ascending piece order, so the record's lock list must be ascending too: locks on
    // pieces 0 and 2 match {0, 2} but not {2, 0}.
    std::vector<int> locked;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "piece " << i);
        EXPECT_EQ(r.trackType[i], pieces[i].kind);
        EXPECT_EQ(r.trackCoordinates[i], engine::Vector3(pieces[i].x, pieces[i].y, pieces[i].z));
        EXPECT_EQ(r.trackRotations[i], pieces[i].yaw);
        if (pieces[i].locked)
            locked.push_back(static_cast<int>(i));
    }
    EXPECT_EQ(r.lockedTracks, locked);
    ASSERT_EQ(r.natureType.size(), items.size());
    ASSERT_EQ(r.natureCoordinates.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "item " << i);
        EXPECT_EQ(r.natureType[i], items[i].kind);
        EXPECT_EQ(r.natureCoordinates[i], engine::Vector3(items[i].x, 0, items[i].z));
        // A record may carry no item rotations at all; the expected turns are then not compared.
        if (!r.natureRotations.empty()) {
            EXPECT_EQ(r.natureRotations[i], items[i].turn);
        }
    }
}

}  // namespace loopvard::levelrules
