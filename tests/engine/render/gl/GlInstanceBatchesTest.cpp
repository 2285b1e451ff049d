#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/gl/GlInstanceBatches.h"

using namespace engine;

namespace {

// A copy tagged by its first model entry, so the order after grouping can be read back.
GlInstance Tagged(float tag) {
    GlInstance instance{};
    instance.model[0] = tag;
    return instance;
}

struct Copy {
    int mesh;   // index into the fixture's meshes
    unsigned texture;
    float distance = 0.f;
};

struct GroupingCase {
    const char* name;
    GlInstanceBatches::Grouping grouping;
    std::vector<Copy> added;
    // Each batch as "mesh texture: tags in order".
    std::vector<std::string> expected;
};

std::string Describe(const GlInstanceBatches& batches, const GlMesh* meshes, const GlInstanceBatches::Batch& b) {
    std::string out = std::to_string(b.mesh - meshes) + " " + std::to_string(b.texture) + ":";
    for (int i = b.first; i < b.first + b.count; ++i)
        out += " " + std::to_string(static_cast<int>(batches.instances()[static_cast<std::size_t>(i)].model[0]));
    return out;
}

}  // namespace

// The copies of one mesh and texture share a draw; blended copies merge only with their neighbours so
// that what is drawn over what does not change.
TEST(GlInstanceBatches, GroupsCopiesByMeshAndTexture) {
    using G = GlInstanceBatches::Grouping;
    const std::vector<GroupingCase> cases = {
        {"nothing", G::ByKey, {}, {}},
        {"one mesh", G::ByKey, {{0, 0}, {0, 0}, {0, 0}}, {"0 0: 0 1 2"}},
        {"meshes interleaved", G::ByKey, {{0, 0}, {1, 0}, {0, 0}, {1, 0}, {2, 0}}, {"0 0: 0 2", "1 0: 1 3", "2 0: 4"}},
        {"texture splits a mesh", G::ByKey, {{0, 0}, {0, 7}, {0, 0}, {0, 7}}, {"0 0: 0 2", "0 7: 1 3"}},
        {"runs keep the order", G::Runs, {{0, 0}, {0, 0}, {1, 0}, {0, 0}}, {"0 0: 0 1", "1 0: 2", "0 0: 3"}},
        {"runs split by texture", G::Runs, {{0, 3}, {0, 4}, {0, 4}}, {"0 3: 0", "0 4: 1 2"}},
        {"distance ignored by key", G::ByKey, {{0, 0, 9.f}, {0, 0, 1.f}}, {"0 0: 0 1"}},
        {"nearest first in each draw", G::ByKeyNearestFirst, {{0, 0, 9.f}, {1, 0, 4.f}, {0, 0, 1.f}, {1, 0, 2.f}, {0, 0, 5.f}},
         {"0 0: 2 4 0", "1 0: 3 1"}},
        {"draws keep their first-added order", G::ByKeyNearestFirst, {{1, 0, 9.f}, {0, 0, 1.f}}, {"1 0: 0", "0 0: 1"}},
        {"equal distances keep the added order", G::ByKeyNearestFirst, {{0, 0, 3.f}, {0, 0, 3.f}, {0, 0, 1.f}}, {"0 0: 2 0 1"}},
    };
    GlMesh meshes[3];
    GlInstanceBatches batches;
    for (const GroupingCase& c : cases) {
        batches.Clear();   // one object for every case: storage is reused from frame to frame
        for (std::size_t i = 0; i < c.added.size(); ++i)
            batches.Add(meshes[c.added[i].mesh], c.added[i].texture, Tagged(static_cast<float>(i)), c.added[i].distance);
        std::vector<std::string> got;
        for (const auto& b : batches.Group(c.grouping)) got.push_back(Describe(batches, meshes, b));
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_EQ(batches.instances().size(), c.added.size()) << c.name << ": every copy drawn once";
    }
}

// Grouping again after more copies were added regroups everything, not only the newcomers.
TEST(GlInstanceBatches, RegroupingCoversEveryCopy) {
    GlMesh meshes[2];
    GlInstanceBatches batches;
    batches.Add(meshes[0], 0, Tagged(0));
    batches.Group(GlInstanceBatches::Grouping::ByKey);
    batches.Add(meshes[1], 0, Tagged(1));
    batches.Add(meshes[0], 0, Tagged(2));
    const auto& grouped = batches.Group(GlInstanceBatches::Grouping::ByKey);
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(Describe(batches, meshes, grouped[0]), "0 0: 0 2");
    EXPECT_EQ(Describe(batches, meshes, grouped[1]), "1 0: 1");
}
