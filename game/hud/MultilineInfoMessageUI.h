#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

namespace torvex {

// A fading list of message lines (the kill feed, the award messages). Each message lives `ttl` seconds
// of game time and fades over its last second; when the list is full the oldest give way. The records
// are made once (10 a line) and reused; a message that finds no free record is dropped. The list steps
// every 0.06 s while it shows something and every 0.5 s when idle, not every frame.
class MultilineInfoMessageUI final : public engine::Behaviour {
public:
    static constexpr int kRecordsPerLine = 10;
    static constexpr float kDefaultLife = 5.f;
    static constexpr float kBusyInterval = 0.06f;
    static constexpr float kIdleInterval = 0.5f;

    struct TtlMessage {
        float ttl = 0.f;   // at or below 0: free
        std::string text;
    };

    // The first line, made with engine::ui::Prototype; the other lines are its clones under its parent.
    engine::Handle<engine::ui::Text> _lineTemplate;
    int _maxLineCount = 5;

    // A life of 0 or less (or not a number) shows nothing and takes no record.
    void AddMessage(const std::string& message, float ttl = kDefaultLife);

    int MessageCount() const { return static_cast<int>(mMessages.size()); }
    int FreeRecordCount() const;
    int LineCount() const { return static_cast<int>(mLines.size()); }
    engine::ui::Text* Line(int index) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Showing();
    void Step(float dt);
    void Free(std::size_t messageIndex);

    bool mDirty = false;
    std::vector<engine::Handle<engine::ui::Text>> mLines;
    std::vector<int> mMessages;   // indices into mPool, oldest first
    std::vector<TtlMessage> mPool;
    float mPreviousStep = 0.f;
};

}  // namespace torvex
