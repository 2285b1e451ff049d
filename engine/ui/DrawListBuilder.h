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
    const DrawList& drawList() const { return list_; }

    void Render() override { Build(); }

private:
    GraphicOrder order_;
    DrawList list_;
};

}  // namespace engine::ui
