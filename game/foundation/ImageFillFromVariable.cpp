/*
 * Pushes a variable's value into an image's fill, once on enabling and then on each Changed event.
 */
#include "game/foundation/ImageFillFromVariable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace torvex {

void ImageFillFromVariable::OnEnable() {
    mImage = GetComponent<engine::ui::Image>();
    if (!_fillAmount) return;
    // Shows the current value at once instead of waiting for the next change; mImage must already
    // be set.
    Apply(_fillAmount->Value());
    _fillAmount->Changed.Add<&ImageFillFromVariable::Apply>(this);
}

void ImageFillFromVariable::OnDisable() {
    if (_fillAmount) _fillAmount->Changed.Remove<&ImageFillFromVariable::Apply>(this);
}

void ImageFillFromVariable::Apply(float value) {
    if (engine::ui::Image* image = mImage.get()) image->SetFillAmount(value);
}

}  // namespace torvex
