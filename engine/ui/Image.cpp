/*
 * Stores fill amounts within 0..1, catching NaN because it never equals itself.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) { fillAmount_ = amount == amount ? Mathf::Clamp01(amount) : 0.f; }

}  // namespace engine::ui
