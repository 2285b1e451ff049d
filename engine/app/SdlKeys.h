#pragma once
#include <cstdint>

#include "engine/ui/KeyCode.h"

namespace engine {

// The toolkit's key for an SDL key symbol (SDL_Keycode); KeyCode::None for keys the toolkit does not read.
ui::KeyCode KeyFromSdl(std::int32_t sdlKeycode);

}  // namespace engine
