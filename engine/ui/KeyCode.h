#pragma once

namespace engine::ui {

// The keys the toolkit and the game read. The window layer maps the OS's keys onto these.
enum class KeyCode {
    None,
    Backspace, Delete, Tab, Return, Escape, Space,
    LeftArrow, RightArrow, UpArrow, DownArrow, Home, End,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

}  // namespace engine::ui
