/*
 * Keeps the requested cursor lock mode and visibility in two shared variables; the setters only
 * store what the getters return.
 */
#include "engine/input/cursor.h"

namespace engine {

namespace {
CursorLockMode gLock = CursorLockMode::None;
bool gVisible = true;
}  // namespace

CursorLockMode Cursor::lockState() { return gLock; }
void Cursor::SetLockState(CursorLockMode mode) { gLock = mode; }
bool Cursor::visible() { return gVisible; }
void Cursor::SetVisible(bool on) { gVisible = on; }

}  // namespace engine
