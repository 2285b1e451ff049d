#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/math/Vector2.h"

namespace engine {
class World;
}

namespace engine::ui {

class CanvasScaler;
class RectTransform;

// A screen canvas: the root of a tree of user-interface objects drawn over the screen. Root canvases draw
// in ascending sortingOrder (equal orders in creation order), each in hierarchy order, so later siblings
// draw over earlier ones; pointer raycasts take the reverse order. The toolkit sizes a root canvas's
// rectangle to the screen divided by the scale factor and scales it up by that factor, so world units are
// screen pixels. A canvas below another canvas draws as part of that one (its sortingOrder is unused);
// disabling it hides its subtree. A disabled canvas is neither drawn nor hit.
class Canvas final : public Behaviour {
public:
    int sortingOrder = 0;

    // From the root canvas's CanvasScaler when it has an enabled one, else 1.
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    RectTransform& rectTransform() const;

    // The enabled root canvases of the current client, in drawing order.
    static void EnabledRootCanvases(std::vector<Canvas*>& out);
    // Fits the rectangle of a root canvas to the screen; done when it is enabled and before every pass
    // of the toolkit (so a change of screen size shows at the next frame).
    void FitToScreen();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static float ScaleFactorOf(const Canvas& root, const Vector2& screen);
    bool StillFitted() const;

    // What the last fit read, kept only when that fit changed nothing (every pass fits every root canvas,
    // and the screen seldom changes): while all of it holds, fitting again would change nothing either.
    struct Fitted {
        bool valid = false;
        const World* world = nullptr;
        unsigned hierarchyEpoch = 0;
        int width = 0;
        int height = 0;
        const RectTransform* rect = nullptr;
        const CanvasScaler* scaler = nullptr;
        std::uint32_t scaleBits = 0;
        unsigned stamp = 0;
        unsigned rectVersion = 0;
        unsigned parentWorldVersion = 0;   // the pose of a parent outside the interface, when there is one
    };
    Fitted fitted_;

    static inline PerClient<std::vector<Handle<Canvas>>> sEnabled;
};

}  // namespace engine::ui
