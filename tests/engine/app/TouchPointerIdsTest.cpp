/*
 * Checks how fingers, identified by device and finger number together, are given small pointer ids
 * that are reused after release.
 */
#include <gtest/gtest.h>

#include "engine/app/TouchPointerIds.h"
#include "engine/ui/Input.h"

using engine::TouchPointerIds;

TEST(TouchPointerIds, FingersTakeTheLowestFreeIdFromOneAndKeepItUntilLifted) {
    // Touch ids begin right after the mouse's id, so a finger never shares it.
    static_assert(TouchPointerIds::kFirstTouchId == engine::ui::Input::kMousePointerId + 1);
    TouchPointerIds ids;
    // The OS's finger numbers are arbitrary and large.
    EXPECT_EQ(ids.Press(7, 900001), 1);
    EXPECT_EQ(ids.Press(7, 42), 2);
    EXPECT_EQ(ids.Press(7, 900001), 1) << "a finger already down keeps its id";
    EXPECT_EQ(ids.Press(8, 42), 3) << "the same finger number on another device is another finger";
    EXPECT_EQ(ids.Find(7, 42), 2);

    EXPECT_EQ(ids.Release(7, 900001), 1);
    EXPECT_EQ(ids.Find(7, 900001), -1);
    EXPECT_EQ(ids.Press(7, 5), 1) << "a freed id goes to the next finger";
    // Ids 1 to 3 are taken again by now, so the next finger gets 4.
    EXPECT_EQ(ids.Press(7, 6), 4);
    EXPECT_EQ(ids.Release(7, 12345), -1) << "a finger that is not down releases nothing";
    EXPECT_EQ(ids.down().size(), 4u);
}
