#pragma once
#include "engine/core/Handle.h"
#include "game/foundation/BaseButton.h"
#include "game/frontend/WeaponSelection.h"

namespace torvex {

// One control of the armoury screen: a tab, a page turn, or buy, equip and rent. Acts on the touch, like
// the main screen's other buttons.
class ArmouryButton final : public BaseButton {
public:
    enum class Action { SelectPrimary, SelectSecondary, SelectSniper, Next, Prev, Purchase, Equip, Rent };

    engine::Handle<WeaponSelection> _armoury;
    Action _action = Action::Next;

protected:
    void OnClick() override {
        WeaponSelection* armoury = _armoury.get();
        if (!armoury) return;
        switch (_action) {
            case Action::SelectPrimary: armoury->SelectPrimary(); break;
            case Action::SelectSecondary: armoury->SelectSecondary(); break;
            case Action::SelectSniper: armoury->SelectSniper(); break;
            case Action::Next: armoury->Next(); break;
            case Action::Prev: armoury->Prev(); break;
            case Action::Purchase: armoury->Purchase(); break;
            case Action::Equip: armoury->Equip(); break;
            case Action::Rent: armoury->PlayRentWeaponAd(); break;
        }
    }
};

}  // namespace torvex
