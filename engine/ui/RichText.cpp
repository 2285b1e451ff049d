/*
 * Cuts tagged text into coloured runs in one pass from left to right. Parse flushes the text
 * before each accepted tag in the colour then in force, and only afterwards pushes or pops the
 * colour stack. Runs and their strings are overwritten in place, so repeated parsing can reuse
 * their storage.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <utility>

namespace engine::ui {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Folds only ASCII letters; other bytes, such as those of UTF-8 sequences, must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// `at` must not exceed text.size(), or the unsigned subtraction wraps around.
bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.size() - at >= prefix.size() && EqualsIgnoringCase(text.substr(at, prefix.size()), prefix);
}

}  // namespace

std::optional<Color> RichText::ParseColorValue(std::string_view value) {
    // The size check stops a lone quote from serving as both ends.
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') return Color::FromHex(value);
    static const std::array<std::pair<std::string_view, Color>, 10> kNamed{{
        {"black", Color::black}, {"blue", Color::blue}, {"cyan", Color::cyan}, {"gray", Color::gray},
        {"grey", Color::grey}, {"green", Color::green}, {"magenta", Color::magenta}, {"red", Color::red},
        {"white", Color::white}, {"yellow", Color::yellow},
    }};
    for (const auto& [name, color] : kNamed)
        if (EqualsIgnoringCase(value, name)) return color;
    return std::nullopt;
}

// `text` must not view into `plain` or a run's string, since both are overwritten while it is
// read.
void RichText::Parse(std::string_view text, const Color& base, std::vector<TextRun>& runs, std::string& plain) {
    plain.clear();
    std::size_t used = 0;   // runs filled so far; existing ones are overwritten in place
    // The colour stack lives in a small fixed array: deeper nesting than this is kept as text.
    std::array<Color, 16> stack;
    int depth = 0;
    auto current = [&] { return depth > 0 ? stack[depth - 1] : base; };
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        plain.append(piece);
        const Color c = current();
        // Neighbouring pieces of equal colour merge: "a<color=red></color>b" gives the single run
        // "ab".
        if (used > 0 && runs[used - 1].color == c) {
            runs[used - 1].text.append(piece);
            return;
        }
        if (used == runs.size()) runs.emplace_back();
        runs[used].text.assign(piece);
        runs[used].color = c;
        ++used;
    };

    std::size_t i = 0;
    std::size_t textStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (StartsWithIgnoringCase(text, i, kClose) && depth > 0) {
            // Flushed before the pop, so this text still takes the inner colour.
            append(text.substr(textStart, i - textStart));
            --depth;
            i += kClose.size();
            textStart = i;
            continue;
        }
        if (StartsWithIgnoringCase(text, i, kOpen) && depth < static_cast<int>(stack.size())) {
            const std::size_t valueStart = i + kOpen.size();
            const std::size_t end = text.find('>', valueStart);
            if (end != std::string_view::npos) {
                if (auto tag = ParseColorValue(text.substr(valueStart, end - valueStart))) {
                    append(text.substr(textStart, i - textStart));
                    // The alpha is scaled by the base, not by the enclosing tag: with base alpha
                    // 0.5, an opaque tag gives 0.5 at any depth.
                    stack[depth++] = Color(tag->r, tag->g, tag->b, tag->a * base.a);
                    i = end + 1;
                    textStart = i;
                    continue;
                }
            }
        }
        // Moving by one character lets a real tag right behind a stray '<' still be found, as in
        // "<<color=red>".
        ++i;   // not a tag: the '<' stays in the text
    }
    append(text.substr(textStart));
    // Drops runs left over from an earlier, longer parse.
    runs.resize(used);
}

}  // namespace engine::ui
