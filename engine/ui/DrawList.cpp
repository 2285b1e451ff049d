/*
 * Holds a frame's commands and, in one array shared by them all, the coloured runs of their texts.
 * A command finds its runs by index and count, so they must lie side by side: finish one command's
 * runs before adding another's.
 */
#include "engine/ui/DrawList.h"

#include "engine/math/Mathf.h"

namespace engine::ui {

Rect DrawCommand::bounds() const {
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = Vector2::Min(lo, c);
        hi = Vector2::Max(hi, c);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

std::span<const DrawRun> DrawList::RunsOf(const DrawCommand& command) const {
    if (command.runCount <= 0) return {};
    // An index survives the growth of runs_, but the span returned here does not.
    return std::span<const DrawRun>(runs_).subspan(static_cast<std::size_t>(command.firstRun),
                                                   static_cast<std::size_t>(command.runCount));
}

const DrawCommand* DrawList::FindText(std::string_view text) const {
    for (const DrawCommand& c : commands_)
        if (c.kind == DrawCommand::Kind::Text && c.text == text) return &c;
    return nullptr;
}

const DrawCommand* DrawList::FindTextContaining(std::string_view text) const {
    for (const DrawCommand& c : commands_)
        if (c.kind == DrawCommand::Kind::Text && c.text.find(text) != std::string_view::npos) return &c;
    return nullptr;
}

const DrawCommand* DrawList::Find(const Graphic& graphic) const {
    for (const DrawCommand& c : commands_)
        if (c.graphic == &graphic) return &c;
    return nullptr;
}

void DrawList::Clear() {
    commands_.clear();
    runs_.clear();
}

// The reference is good only until the next Add, which may move the commands.
DrawCommand& DrawList::Add() { return commands_.emplace_back(); }

void DrawList::AddRun(DrawCommand& command, std::string_view text, const Color& color) {
    // With 5 runs stored, a command's first run sets firstRun to 5; after two more, runCount is 3.
    if (command.runCount == 0) command.firstRun = static_cast<int>(runs_.size());
    runs_.push_back(DrawRun{text, color});
    ++command.runCount;
}

}  // namespace engine::ui
