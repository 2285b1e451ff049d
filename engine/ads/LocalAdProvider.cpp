#include "engine/ads/LocalAdProvider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ads {
namespace {

// With equal anchors the size is the rectangle's own; with anchors spread from 0 to 1 a zero size
// fills the parent, as the cover does.
ui::RectTransform& Place(ui::RectTransform& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 size, Vector2 position) {
    auto& rect = ui::RectTransform::Create(name, &parent.transform());
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(Vector2(0.5f, 0.5f));
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

ui::Text& Label(ui::RectTransform& parent, const char* name, const char* text, Vector2 size, int fontSize) {
    auto& rect = Place(parent, name, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), size, Vector2(0.f, 0.f));
    auto& label = rect.gameObject().AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = ui::TextAnchor::MiddleCenter;
    // Keeps the text from taking the pointer in place of the button it lies on.
    label.raycastTarget = false;
    return label;
}

}  // namespace

bool LocalAdProvider::IsReady(std::string_view /*placement*/) { return ready && !IsShowing(); }

bool LocalAdProvider::Begin(std::string_view /*placement*/, int ticket) {
    if (!IsReady()) return false;
    ticket_ = ticket;
    // Must be set before BuildOverlay, whose closing Tick already works out the time left.
    startTime_ = Time::unscaledTime();
    BuildOverlay();
    return true;
}

void LocalAdProvider::BuildOverlay() {
    auto& root = SceneManager::GetActiveScene().CreateObject(kOverlayName);
    auto& canvasRect = root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>().sortingOrder = 1000;   // over every canvas of the game, the fader too
    auto& scaler = root.AddComponent<ui::CanvasScaler>();
    scaler.uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = Vector2(1280.f, 720.f);
    scaler.matchWidthOrHeight = 0.5f;

    // The cover takes every pointer, so nothing of the game underneath can be pressed meanwhile.
    auto& cover = Place(canvasRect, "Cover", Vector2(0.f, 0.f), Vector2(1.f, 1.f), Vector2(0.f, 0.f), Vector2(0.f, 0.f));
    cover.gameObject().AddComponent<ui::Image>().color = Color(0.02f, 0.02f, 0.04f, 1.f);
    Label(cover, "Title", "ADVERT", Vector2(600.f, 80.f), 56).rectTransform().SetAnchoredPosition(Vector2(0.f, 120.f));
    countdown_ = &Label(cover, "Countdown", "", Vector2(600.f, 80.f), 48);

    // Hangs from the top right corner by its centre: half of 200 x 70 is 100 x 35, so the offset
    // of -130, -65 leaves a margin of 30 on both sides.
    auto& skip = Place(cover, kSkipButtonName, Vector2(1.f, 1.f), Vector2(1.f, 1.f), Vector2(200.f, 70.f),
                       Vector2(-130.f, -65.f));
    skip.gameObject().AddComponent<ui::Image>().color = Color(0.3f, 0.3f, 0.35f, 1.f);
    skip.gameObject().AddComponent<ui::Button>().onClick.Add<&LocalAdProvider::Skip>(this);
    Label(skip, "Caption", "SKIP", Vector2(200.f, 70.f), 30);
    overlay_ = &root;
    // Fills in the countdown at once; it would otherwise stay blank until the next dispatch.
    Tick();
}

void LocalAdProvider::Tick() {
    if (!IsShowing()) return;
    if (!overlay_) {
        End(ShowResult::Failed);   // a scene load took the advert away
        return;
    }
    // Unscaled time, so the advert runs on at its normal pace while the game's time scale is
    // slowed or zero.
    const float left = seconds - (Time::unscaledTime() - startTime_);
    if (left <= 0.f) {
        End(ShowResult::Finished);
        return;
    }
    // Rounded up, so 4.2 seconds left reads 5 and the last fraction reads 1; 0 is not shown, since
    // the advert has ended by then.
    if (ui::Text* text = countdown_.get()) text->text = std::to_string(static_cast<int>(std::ceil(left)));
}

void LocalAdProvider::End(ShowResult result) {
    if (!IsShowing()) return;
    const int ticket = ticket_;
    // Cleared before Complete, with the number kept in a local copy. Tickets start at 1, so 0
    // matches no advert.
    ticket_ = 0;
    if (GameObject* overlay = overlay_.get()) Object::Destroy(overlay);
    overlay_ = nullptr;
    countdown_ = nullptr;
    Complete(ticket, result);
}

}  // namespace engine::ads
