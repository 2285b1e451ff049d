/*
 * Checks the table that turns SDL key codes into the engine's own key codes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/SdlKeys.h"

using engine::KeyFromSdl;
using engine::ui::KeyCode;

TEST(SdlKeys, MapsLettersDigitsAndEditingKeysAndIgnoresTheRest) {
    // Several SDL keys may share one result: keypad enter counts as Return and the back key as
    // Escape. Keys without a counterpart, such as F1, give None and not an error.
    const struct {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {
        {SDLK_a, KeyCode::A},          {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},     {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_SPACE, KeyCode::Space},  {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_END, KeyCode::End},
        {SDLK_F1, KeyCode::None},      {SDLK_LSHIFT, KeyCode::None},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}
