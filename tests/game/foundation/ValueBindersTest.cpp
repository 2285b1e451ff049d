/*
 * Connects components to shared variables and checks that values travel from variable to target,
 * and from an input field to its variable. Binders are added to inactive objects, given their
 * variable and then activated, because enabling is when they apply the current value and begin to
 * follow changes. Changes arrive synchronously through the variable, so these checks mostly need
 * no frame step; typed text does. The last tests cover a helper that shows and hides objects by
 * name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/FloatVariable.h"
#include "game/foundation/GameObjectHelper.h"
#include "game/foundation/ImageFillFromVariable.h"
#include "game/foundation/InitStringVariable.h"
#include "game/foundation/InputFieldToVariable.h"
#include "game/foundation/SetActiveFromVariable.h"
#include "game/foundation/SetComponentEnabledFromVariable.h"
#include "game/foundation/SetTextFromVariable.h"
#include "game/foundation/StringVariable.h"
#include "tests/engine/ui/UiFixture.h"

using namespace torvex;
using engine::GameObject;
using engine::ui::Input;

namespace {

class ValueBinders : public torvex::test::UiFixture {};

TEST_F(ValueBinders, FlagBindersApplyAtEnableFollowChangesAndStopWhenDisabled) {
    // Both polarities run through the same sequence: with inverse set, a true flag hides the
    // target and disables the component, so the expectations are written in terms of inverse.
    for (bool inverse : {false, true}) {
        SCOPED_TRACE(inverse);
        auto flag = std::make_shared<BoolVariable>();
        flag->SetValue(true);
        auto& target = GameObject::Create("Target");
        auto& otherComponent = GameObject::Create("Other").AddComponent<engine::ui::Image>();

        auto& holder = GameObject::Create("Binders");
        holder.SetActive(false);
        auto& active = holder.AddComponent<SetActiveFromVariable>();
        active._inverseCondition = inverse;
        active._variable = flag;
        active._target = &target;
        auto& enabled = holder.AddComponent<SetComponentEnabledFromVariable>();
        enabled._inverseCondition = inverse;
        enabled._variable = flag;
        enabled._target = &otherComponent;
        holder.SetActive(true);
        EXPECT_EQ(target.activeSelf(), !inverse) << "the current value applies at once";
        EXPECT_EQ(otherComponent.enabled(), !inverse);

        flag->SetValue(false);
        EXPECT_EQ(target.activeSelf(), inverse);
        EXPECT_EQ(otherComponent.enabled(), inverse);

        holder.SetActive(false);
        // The binder is off and misses this change, so the target keeps the state it got from
        // false until the next enable reads the variable again.
        flag->SetValue(true);
        EXPECT_EQ(target.activeSelf(), inverse) << "a disabled binder leaves its target alone";
        holder.SetActive(true);
        EXPECT_EQ(target.activeSelf(), !inverse) << "re-enabling catches up";
    }
}

TEST_F(ValueBinders, TypingIntoABoundFieldUpdatesATextBinderOnEveryKeystroke) {
    auto nickname = std::make_shared<StringVariable>();
    auto& box = Panel("Nickname", {400, 300}, {300, 40});
    box.gameObject().SetActive(false);
    auto& field = box.gameObject().AddComponent<engine::ui::InputField>();
    box.gameObject().AddComponent<InputFieldToVariable>()._variable = nickname;
    box.gameObject().SetActive(true);

    auto& label = GameObject::Create("Shown").AddComponent<engine::ui::Text>();
    label.text = "stale";
    label.gameObject().SetActive(false);
    label.gameObject().AddComponent<SetTextFromVariable>()._variable = nickname;
    label.gameObject().SetActive(true);
    EXPECT_EQ(label.text, "") << "an absent value shows as empty";

    std::vector<std::string> shown;
    // Added after the label's binder has been enabled, so it runs after the binder and finds the
    // label already updated. It records one entry per change, which shows that intermediate texts
    // are not skipped.
    nickname->Changed.Add(&shown, [&](const std::optional<std::string>&) { shown.push_back(label.text); });
    // A full press and release on the field gives it the focus; the typed text would otherwise
    // have nowhere to go.
    Input::PointerDown(0, {400, 300});
    Input::PointerUp(0, {400, 300});
    clients.Step();
    // All three keys are typed before a single step, yet each must produce its own change: "A",
    // "An", then "Ann".
    for (const char* key : {"A", "n", "n"}) Input::TypeText(key);
    clients.Step();
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "An", "Ann"}));
    EXPECT_EQ(field.text(), "Ann");
    // The listener captures the local vector and label by reference and uses the vector's address
    // as its key, so it is removed before they go out of scope.
    nickname->Changed.Remove(&shown);
    field.onValueChanged.Clear();
}

TEST_F(ValueBinders, ImageFillAndStringInitialiserFollowTheirVariables) {
    auto readiness = std::make_shared<FloatVariable>();
    readiness->SetValue(0.25f);
    auto& image = GameObject::Create("Grenade").AddComponent<engine::ui::Image>();
    image.gameObject().SetActive(false);
    image.gameObject().AddComponent<ImageFillFromVariable>()._fillAmount = readiness;
    image.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
    // No step follows: the fill amount must change inside SetValue.
    readiness->SetValue(0.75f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.75f);

    auto title = std::make_shared<StringVariable>();
    auto& init = GameObject::Create("Init");
    init.SetActive(false);
    auto& initialiser = init.AddComponent<InitStringVariable>();
    initialiser._variable = title;
    initialiser._value = "Torvex";
    // Activation is what writes the value into the variable, so both fields have to be set before
    // it.
    init.SetActive(true);
    EXPECT_EQ(title->Value(), std::optional<std::string>("Torvex"));
}

class GameObjectHelperTest : public ::testing::Test {
protected:
    // Creates one active object per name and lists it under that name. The helper is activated
    // last because it checks the finished list as it wakes; an exception from that check leaves
    // through this method, and no reference is returned.
    GameObjectHelper& MakeHelper(std::vector<std::string> names) {
        auto& go = GameObject::Create("Helper");
        go.SetActive(false);
        auto& helper = go.AddComponent<GameObjectHelper>();
        for (auto& name : names) {
            auto& object = GameObject::Create(name);
            helper._gameObjects.push_back({name, &object});
        }
        go.SetActive(true);
        return helper;
    }
    torvex::test::ClientHarness clients{1};
};

TEST_F(GameObjectHelperTest, ShowActivatesByNameAndHidesTheOthersOnlyWhenExclusive) {
    auto& helper = MakeHelper({"Shop", "Armoury", "Settings"});
    GameObject::Find("Shop")->SetActive(false);
    helper.Show("Shop", false);
    // Find returns only active objects, so a null result is used throughout this test to mean that
    // the object is hidden.
    EXPECT_TRUE(GameObject::Find("Shop"));
    EXPECT_TRUE(GameObject::Find("Armoury")) << "not exclusive: the others stay as they were";
    helper.Show("Settings", true);
    EXPECT_FALSE(GameObject::Find("Shop"));
    EXPECT_FALSE(GameObject::Find("Armoury"));
    EXPECT_TRUE(GameObject::Find("Settings"));
    // An unknown name is an error even in exclusive mode, not a request to hide everything.
    EXPECT_THROW(helper.Show("Missing", true), std::out_of_range);
}

TEST_F(GameObjectHelperTest, ANameListedTwiceIsAnErrorNamingIt) {
    try {
        // The exception is raised while the helper wakes, before any Show call, so a list with an
        // ambiguous name is never put to use.
        MakeHelper({"Shop", "Shop"});
        FAIL() << "waking accepted a duplicate";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Shop\" twice"), std::string::npos) << e.what();
    }
}

}  // namespace
