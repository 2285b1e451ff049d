#pragma once
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/support/ClientHarness.h"

namespace torvex::test {

// A 20 x 20 floor (top at y = 0, x and z in [-10, 10]) with
//   a wall x in [-5, 5], z in [-0.25, 0.25], 2 high, too thin to stand on;
//   a ramp x in [6, 8] rising from y = 0 at z = -1 to y = 1.5 at z = 5, onto
//   a platform x in [5, 9], z in [5, 9], top at y = 1.5;
//   an island block x in [-9, -5], z in [5, 9], top at y = 2, with no way up.
// The agent is 0.3 in radius, so the walkable area keeps 0.3 from every wall and drop. The mesh floats
// up to a voxel (0.1) above the surfaces.
struct NavTestArena {
    static constexpr float kRadius = 0.3f;
    static constexpr float kWallHalfThickness = 0.25f;
    // Boundaries fall on 0.1 voxels; allow a voxel and a half.
    static constexpr float kEdgeTolerance = 0.15f;

    static engine::NavMeshBuildSettings Settings() {
        engine::NavMeshBuildSettings s;
        s.agentRadius = kRadius;
        s.agentHeight = 1.8f;
        s.agentMaxClimb = 0.4f;
        s.agentMaxSlope = 45.f;
        s.cellSize = 0.1f;
        s.cellHeight = 0.1f;
        return s;
    }

    static engine::NavMeshBuildInput Input() {
        using engine::Quaternion;
        engine::NavMeshBuildInput input;
        input.AddBox({0.f, -0.5f, 0.f}, Quaternion::identity, {20.f, 1.f, 20.f});
        input.AddBox({0.f, 1.f, 0.f}, Quaternion::identity, {10.f, 2.f, 2.f * kWallHalfThickness});
        input.AddRamp({7.f, 0.f, 2.f}, Quaternion::identity, {2.f, 1.5f, 6.f});
        input.AddBox({7.f, 0.75f, 7.f}, Quaternion::identity, {4.f, 1.5f, 4.f});
        input.AddBox({-7.f, 1.f, 7.f}, Quaternion::identity, {4.f, 2.f, 4.f});
        return input;
    }

    // Whether `p` lies on the walkable surface. Where two levels meet in a step the agent can climb (the
    // ramp's low sides) the mesh runs between them, so near a piece's outline either height counts; well
    // inside a piece only its own does.
    static bool OnSurface(const engine::Vector3& p, float tolerance) {
        struct Piece {
            float minX, maxX, minZ, maxZ;
            float (*height)(float z);
        };
        static const Piece pieces[] = {   // lowest first
            {-10.f, 10.f, -10.f, 10.f, [](float) { return 0.f; }},
            {6.f, 8.f, -1.f, 5.f, [](float z) { return (engine::Mathf::Clamp(z, -1.f, 5.f) + 1.f) * 0.25f; }},
            {5.f, 9.f, 5.f, 9.f, [](float) { return 1.5f; }},
        };
        auto within = [&](const Piece& piece, float margin) {
            return p.x >= piece.minX - margin && p.x <= piece.maxX + margin && p.z >= piece.minZ - margin &&
                   p.z <= piece.maxZ + margin;
        };
        constexpr float kNear = 0.5f;
        float low = engine::Mathf::Infinity, high = engine::Mathf::NegativeInfinity;
        for (const Piece& piece : pieces) {
            if (!within(piece, kNear)) continue;
            const float h = piece.height(p.z);
            if (within(piece, -kNear)) low = high = h;
            low = engine::Mathf::Min(low, h);
            high = engine::Mathf::Max(high, h);
        }
        return p.y >= low - tolerance && p.y <= high + tolerance;
    }

    static bool InsideWall(const engine::Vector3& p, float margin) {
        return engine::Mathf::Abs(p.x) < 5.f + margin && engine::Mathf::Abs(p.z) < kWallHalfThickness + margin;
    }
};

class NavArenaTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine::NavMesh::Build(NavTestArena::Input(), NavTestArena::Settings())); }

    static engine::NavMeshAgent& MakeAgent(const engine::Vector3& position, const char* name = "Agent") {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(position);
        auto& agent = go.AddComponent<engine::NavMeshAgent>();
        agent.SetRadius(NavTestArena::kRadius);
        return agent;
    }

    // Steps until the agent is within its stopping distance of the end of its path and has come to
    // rest, at most `maxFrames`; returns the frames it took, or -1.
    int RunUntilArrived(engine::NavMeshAgent& agent, int maxFrames) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            clients.Step();
            if (agent.remainingDistance() <= agent.stoppingDistance() + 1e-3f && agent.velocity().magnitude() < 1e-3f)
                return frame;
        }
        return -1;
    }

    ClientHarness clients{1};
};

}  // namespace torvex::test
