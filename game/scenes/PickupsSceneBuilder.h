#pragma once

namespace engine {
class GameObject;
class Scene;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace torvex {

// Pickups and creatures: the networked templates of the ammunition pack ("amm") and the chicken
// ("chck"), the zombie's object, the pickup confirmation button of a match's combat canvas, and
// "PickupsArena", a yard that holds chickens and a zombie (nothing in the match flow starts them).
struct PickupsSceneBuilder {
    static constexpr const char* kSceneName = "PickupsArena";
    static constexpr int kChickens = 4;
    static constexpr int kFirstChickenViewId = 401;
    static constexpr int kZombieViewId = 420;
    static constexpr float kPackSize = 0.4f;
    static constexpr float kChickenRadius = 0.25f;   // the hit sphere
    static constexpr float kChickenSpeed = 1.5f;

    // Before the first engine starts.
    static void Register();
    // The confirmation button on `canvas`; it finds the scene's spawner on first use.
    static void BuildPickupConfirmation(engine::ui::RectTransform& canvas);
    static void BuildAmmoPack(engine::GameObject& root);
    static void BuildChicken(engine::GameObject& root);
    static void BuildZombie(engine::GameObject& root);
};

}  // namespace torvex
