#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "game/hud/LabelAnchor.h"

namespace torvex {

// The name labels of the match: the registered anchors with each label's text and colour, in the order
// registered. Placing and drawing the labels over their pawns is not built yet; this keeps what the
// pawns tell it.
class LabelSystem final : public engine::Behaviour {
public:
    struct Label {
        engine::Handle<LabelAnchor> anchor;
        bool made = false;   // RefreshLabel gave it a text
        std::string text;
        engine::Color color;
    };

    // Registers the anchor; one registered already is removed first.
    void AddLabel(LabelAnchor& anchor) {
        RemoveLabel(anchor);
        mLabels.push_back(Label{engine::Handle<LabelAnchor>(&anchor), false, {}, engine::Color::white});
    }
    // Gives the anchor's label its text, colour and wall rule; nothing while disabled or unregistered.
    void RefreshLabel(LabelAnchor& anchor, const std::string& text, const engine::Color& color, bool hideBehindWalls) {
        if (!enabled()) return;
        Label* label = FindMutable(anchor);
        if (!label) return;
        label->made = true;
        label->text = text;
        label->color = color;
        anchor.HideBehindWalls = hideBehindWalls;
    }
    void RemoveLabel(const LabelAnchor& anchor) {
        std::erase_if(mLabels, [&](const Label& l) { return l.anchor.Is(&anchor) || !l.anchor; });
    }

    const Label* Find(const LabelAnchor& anchor) const {
        for (const Label& l : mLabels)
            if (l.anchor.Is(&anchor)) return &l;
        return nullptr;
    }
    const std::vector<Label>& Labels() const { return mLabels; }

private:
    Label* FindMutable(const LabelAnchor& anchor) {
        return const_cast<Label*>(static_cast<const LabelSystem*>(this)->Find(anchor));
    }

    std::vector<Label> mLabels;
};

}  // namespace torvex
