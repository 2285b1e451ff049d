// gen_weapon_pictures: draws every weapon's model from its side into two pictures under
// <assets>/Sprites/: the icon named by the weapon's definition ("icon_Shotgun.png", 256 x 128, the
// model in light colours on a clear ground, for lists and the HUD) and its card picture
// ("card_Shotgun.png", 320 x 200, the model in its own colours on a dark ground, for the shop's cards).
// The models are the game's own third-person weapon shapes, so a changed shape shows in its pictures
// once this is run again. Run it after changing a shape and commit what it writes:
//
//   gen_weapon_pictures [ASSETS_DIR]      (default: the repository's assets/)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/scenes/CharacterFigure.h"
#include "tools/gen_weapon_pictures/WeaponPainter.h"

namespace {

using torvex::tools::WeaponPainter;

constexpr int kIconWidth = 256, kIconHeight = 128;
constexpr int kCardWidth = 320, kCardHeight = 200;

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.f);
}

// The model's boxes seen from +X (its +Z to the right), farthest first.
std::vector<WeaponPainter::Box> SideView(torvex::WeaponId id) {
    auto& model = engine::GameObject::Create("Model");
    torvex::CharacterFigure::AddWeaponShape(model, id);
    std::vector<std::pair<float, WeaponPainter::Box>> boxes;
    for (const auto* renderer : model.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Bounds b = renderer->bounds();
        const auto& material = renderer->sharedMaterial();
        const engine::Color color = material ? material->color : engine::Color(0.5f, 0.5f, 0.5f, 1.f);
        boxes.push_back({b.center.x, {b.min().z, b.min().y, b.max().z, b.max().y, color}});
    }
    engine::Object::DestroyImmediate(&model);
    std::stable_sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<WeaponPainter::Box> out;
    for (const auto& [depth, box] : boxes) out.push_back(box);
    return out;
}

bool Write(const std::filesystem::path& path, const WeaponPainter& painter, int width, int height) {
    const auto rgba = painter.Rgba();
    if (!stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        std::fprintf(stderr, "gen_weapon_pictures: could not write %s\n", path.string().c_str());
        return false;
    }
    std::printf("%s\n", path.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path assets = argc > 1 ? argv[1] : TORVEX_ASSETS_DIR;
    const std::filesystem::path folder = assets / "Sprites";
    std::filesystem::create_directories(folder);
    engine::Engine engine;
    engine.MakeCurrent();
    const engine::Color white(1.f, 1.f, 1.f, 1.f);
    for (const auto& weapon : torvex::WeaponParams::GetAll()) {
        const auto boxes = SideView(weapon->weaponId);
        if (boxes.empty()) {
            std::fprintf(stderr, "gen_weapon_pictures: %s has no model\n", weapon->Name.c_str());
            return 1;
        }
        std::vector<WeaponPainter::Box> light = boxes, rich = boxes;
        for (auto& box : light) box.color = Mix(box.color, white, 0.55f);
        for (auto& box : rich) box.color = Mix(box.color, white, 0.15f);

        WeaponPainter icon(kIconWidth, kIconHeight);
        icon.Paint(light, 10.f);
        const std::string iconName = weapon->icon.empty() ? "icon_" + std::string(torvex::WeaponIdName(weapon->weaponId)) : weapon->icon;
        if (!Write(folder / (iconName + ".png"), icon, kIconWidth, kIconHeight)) return 1;

        WeaponPainter card(kCardWidth, kCardHeight);
        card.Background(engine::Color(0.06f, 0.08f, 0.13f, 1.f), engine::Color(0.16f, 0.22f, 0.34f, 1.f));
        card.Paint(rich, 28.f);
        const std::string cardName = "card_" + std::string(torvex::WeaponIdName(weapon->weaponId));
        if (!Write(folder / (cardName + ".png"), card, kCardWidth, kCardHeight)) return 1;
    }
    return 0;
}
