/*
 * Keeps timed messages in a fixed pool of records and shows the live ones on a fixed set of text
 * lines, oldest on the first line. AddMessage only fills a free record and queues its index; the
 * text reaches the screen at the next Step, which the Showing routine runs. Step ages the
 * messages, frees the expired and the surplus ones, then writes the lines, with mDirty telling
 * whether texts must be rewritten or only alphas.
 */
#include "game/hud/MultilineInfoMessageUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Prototype.h"
#include "engine/ui/Text.h"

namespace torvex {

void MultilineInfoMessageUI::Awake() {
    // A line count of 0 or less gives no lines and no records: every message is dropped.
    const int lineCount = std::max(0, _maxLineCount);
    engine::ui::Text* first = _lineTemplate.get();
    if (first && lineCount > 0) {
        mLines.emplace_back(first);
        first->text.clear();
        for (int i = 1; i < lineCount; ++i) {
            auto& copy = engine::ui::Prototype::Clone(first->gameObject(), first->transform().parent());
            if (auto* text = copy.GetComponent<engine::ui::Text>()) {
                text->text.clear();
                mLines.emplace_back(text);
            }
        }
    }
    mPool.assign(static_cast<std::size_t>(kRecordsPerLine) * static_cast<std::size_t>(lineCount), TtlMessage{});
    // A live record is listed once, so the list never outgrows the pool and never has to
    // reallocate.
    mMessages.reserve(mPool.size());
}

void MultilineInfoMessageUI::AddMessage(const std::string& message, float ttl) {
    // A record is free while its life is at or below 0, so a message without life would be handed out
    // twice; it would show nothing anyway.
    if (!(ttl > 0.f)) return;
    mDirty = true;
    // The first free record is taken wherever it lies; the order on screen comes from mMessages,
    // not from the place in the pool.
    for (std::size_t i = 0; i < mPool.size(); ++i) {
        if (mPool[i].ttl > 0.f) continue;
        mPool[i].text = message;
        mPool[i].ttl = ttl;
        mMessages.push_back(static_cast<int>(i));
        return;
    }
}

int MultilineInfoMessageUI::FreeRecordCount() const {
    return static_cast<int>(std::count_if(mPool.begin(), mPool.end(), [](const TtlMessage& m) { return m.ttl <= 0.f; }));
}

engine::ui::Text* MultilineInfoMessageUI::Line(int index) const {
    return index >= 0 && index < LineCount() ? mLines[static_cast<std::size_t>(index)].get() : nullptr;
}

void MultilineInfoMessageUI::OnEnable() {
    // The clock restarts here, so the time spent disabled does not age the messages still listed.
    mPreviousStep = engine::Time::time();
    StartRoutine(Showing());
}

void MultilineInfoMessageUI::OnDisable() { StopAllRoutines(); }

void MultilineInfoMessageUI::Free(std::size_t messageIndex) {
    mPool[static_cast<std::size_t>(mMessages[messageIndex])].ttl = 0.f;
    mMessages.erase(mMessages.begin() + static_cast<std::ptrdiff_t>(messageIndex));
    mDirty = true;
}

void MultilineInfoMessageUI::Step(float dt) {
    // Walked from the back because Free erases entry i: the entries still to be visited keep their
    // indices.
    for (std::size_t i = mMessages.size(); i-- > 0;) {
        TtlMessage& message = mPool[static_cast<std::size_t>(mMessages[i])];
        message.ttl -= dt;
        if (message.ttl <= 0.f) Free(i);
    }
    while (mMessages.size() > mLines.size()) Free(0);
    for (std::size_t i = 0; i < mMessages.size(); ++i) {
        engine::ui::Text* line = mLines[i].get();
        if (!line) continue;
        const TtlMessage& message = mPool[static_cast<std::size_t>(mMessages[i])];
        // A message with 3 s left is drawn at alpha 1, one with 0.4 s left at 0.4.
        line->color.a = std::min(message.ttl, 1.f);
        if (mDirty) line->text = message.text;
    }
    // Lines past the last message still hold the text of messages that expired or moved up.
    if (mDirty)
        for (std::size_t i = mMessages.size(); i < mLines.size(); ++i)
            if (engine::ui::Text* line = mLines[i].get()) line->text.clear();
    mDirty = false;
}

engine::Routine MultilineInfoMessageUI::Showing() {
    while (true) {
        const float now = engine::Time::time();
        Step(now - mPreviousStep);
        mPreviousStep = now;
        co_await engine::Wait::Seconds(mMessages.empty() ? kIdleInterval : kBusyInterval);
    }
}

}  // namespace torvex
