#include <gtest/gtest.h>

#include "engine/ui/TextCollation.h"

using engine::ui::CompareCulturally;

TEST(TextCollation, OrdersNamesAsReadersDoNotByBytes) {
    const struct {
        const char* first;
        const char* second;
    } cases[] = {
        {"bob", "Carl"},                 // case does not come first
        {"\xC3\x89mile", "Zed"},         // "Émile": an accent does not sort after Z
        {"anna", "Anna"},                // lower case first on a tie of letters
        {"", "a"},
    };
    for (const auto& c : cases) {
        EXPECT_LT(CompareCulturally(c.first, c.second), 0) << c.first << " before " << c.second;
        EXPECT_GT(CompareCulturally(c.second, c.first), 0) << c.second << " after " << c.first;
    }
    EXPECT_EQ(CompareCulturally("same", "same"), 0);
}
