/*
 * Holds cursor visibility and lock mode as plain per-client state: setters only record the value,
 * and a new client starts visible and unlocked.
 */
#include "engine/core/Cursor.h"

#include "engine/core/PerClient.h"

namespace engine {
namespace {
struct CursorState {
    bool visible = true;
    CursorLockMode lockState = CursorLockMode::None;
};
PerClient<CursorState> sCursor;
}  // namespace

bool Cursor::visible() { return sCursor->visible; }
void Cursor::SetVisible(bool visible) { sCursor->visible = visible; }
CursorLockMode Cursor::lockState() { return sCursor->lockState; }
void Cursor::SetLockState(CursorLockMode mode) { sCursor->lockState = mode; }

}  // namespace engine
