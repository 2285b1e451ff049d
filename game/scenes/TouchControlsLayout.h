#pragma once
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace torvex {

// Where the on-screen touch controls sit and how they look: the one place for these values. Lengths are
// pixels of a screen of the reference resolution; the canvas scales them with the screen's height, so
// the controls keep their size under the thumbs on wider and narrower phones.
//
// The left thumb moves (a floating stick anywhere on the left), the right thumb looks (a pad over the
// right) and presses the buttons clustered around the fire button in the bottom right corner.
struct TouchControlsLayout {
    // A control placed by its centre, measured from an anchor point of the screen ((0, 0) bottom left,
    // (1, 1) top right).
    struct Placement {
        engine::Vector2 anchor;
        engine::Vector2 centre;
        engine::Vector2 size;

        // The rectangle's bottom left corner on a screen of the reference resolution.
        constexpr engine::Vector2 ReferenceMin() const {
            return {anchor.x * kReferenceResolution.x + centre.x - size.x * 0.5f,
                    anchor.y * kReferenceResolution.y + centre.y - size.y * 0.5f};
        }
    };

    struct Button {
        std::string_view name;    // the button of the touch registry it holds
        std::string_view label;
        Placement placement;
        engine::Color color;
        bool turnsView;   // its finger also drags the look pad (the right thumb's buttons)
    };

    static constexpr engine::Vector2 kReferenceResolution{1280.f, 720.f};

    // Anchor rectangles of the screen. The top strip stays free for the match's own buttons and scores.
    static constexpr engine::Vector2 kStickAreaMin{0.f, 0.f}, kStickAreaMax{0.45f, 0.8f};
    static constexpr engine::Vector2 kLookPadMin{0.45f, 0.f}, kLookPadMax{1.f, 0.85f};

    // Where the stick rests in the stick area (whose bottom left is the screen's), drawn faintly so the
    // player sees where to put the thumb; a finger anywhere in the area brings the stick up under it.
    static constexpr Placement kStickRest{{0.f, 0.f}, {210.f, 200.f}, {220.f, 220.f}};
    static constexpr float kThumbSize = 100.f;
    static constexpr engine::Color kStickColor{1.f, 1.f, 1.f, 0.3f};
    static constexpr engine::Color kThumbColor{1.f, 1.f, 1.f, 0.65f};
    static constexpr engine::Color kStickRestColor{1.f, 1.f, 1.f, 0.16f};
    static constexpr engine::Color kStickRestThumbColor{1.f, 1.f, 1.f, 0.32f};

    static constexpr engine::Color kLabelColor{1.f, 1.f, 1.f, 0.9f};
    // Of the button's width.
    static constexpr float kLabelSize = 0.2f;

    static constexpr engine::Vector2 kBottomRight{1.f, 0.f};
    static constexpr engine::Color kPlainButton{1.f, 1.f, 1.f, 0.3f};
    static constexpr std::array<Button, 6> kButtons{{
        {"Fire1", "FIRE", {kBottomRight, {-210.f, 230.f}, {160.f, 160.f}}, {0.92f, 0.3f, 0.22f, 0.6f}, true},
        {"Jump", "JUMP", {kBottomRight, {-75.f, 95.f}, {110.f, 110.f}}, kPlainButton, true},
        {"SniperScope", "SCOPE", {kBottomRight, {-210.f, 400.f}, {90.f, 90.f}}, kPlainButton, true},
        {"Fire2", "GRENADE", {kBottomRight, {-75.f, 300.f}, {90.f, 90.f}}, {0.95f, 0.72f, 0.2f, 0.5f}, true},
        {"Reload", "RELOAD", {kBottomRight, {-375.f, 110.f}, {90.f, 90.f}}, kPlainButton, false},
        {"ChangeWeapon", "SWAP", {kBottomRight, {-375.f, 290.f}, {90.f, 90.f}}, kPlainButton, false},
    }};

    // Throws std::invalid_argument for a name that no button carries.
    static constexpr const Button& ButtonNamed(std::string_view name) {
        for (const Button& button : kButtons)
            if (button.name == name) return button;
        throw std::invalid_argument("no touch button holds the name " + std::string(name));
    }
};

}  // namespace torvex
