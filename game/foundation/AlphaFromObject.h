#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace torvex {

// Fades the text on its own object together with another image: the text keeps its colour and takes the
// image's alpha.
class AlphaFromObject final : public engine::Behaviour {
public:
    engine::Handle<engine::ui::Image> _other;

protected:
    void Awake() override { mText = GetComponent<engine::ui::Text>(); }
    void LateUpdate() override {
        engine::ui::Text* text = mText.get();
        engine::ui::Image* other = _other.get();
        if (text && other) text->color.a = other->color.a;
    }

private:
    engine::Handle<engine::ui::Text> mText;
};

}  // namespace torvex
