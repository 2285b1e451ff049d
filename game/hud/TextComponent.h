#pragma once
#include "engine/core/Handle.h"
#include "game/hud/UIComponent.h"

namespace engine::ui {
class Text;
}

namespace torvex {

// A UIComponent that writes to the first text on or below its object, found when it wakes.
class TextComponent : public UIComponent {
public:
    engine::ui::Text* Text() const { return mText.get(); }

protected:
    void Awake() override;

private:
    engine::Handle<engine::ui::Text> mText;
};

}  // namespace torvex
