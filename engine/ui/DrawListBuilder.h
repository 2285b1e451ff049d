#pragma once
#include "engine/core/EngineService.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/GraphicOrder.h"

namespace engine::ui {

// Builds the frame's draw list at the render step (also headless, so tests can read what is on screen);
// a renderer draws it. Build() makes one on demand in between.
class DrawListBuilder final : public EngineService {
public:
    static DrawListBuilder& Current();

    const DrawList& Build();
    const DrawList& drawList() {
        if (stale_) Build();
        return list_;
    }

    // Headless, the render step only fits, lays out and places the rectangles (what pointer hits, layout
    // and game code read); the commands, which only a reader of the list needs, are made when it is read.
    void Render() override;

private:
    GraphicOrder order_;
    DrawList list_;
    bool stale_ = false;
};

}  // namespace engine::ui
