/*
 * Keeps the wanted cursor visibility even with no backend, and forwards each change to the backend
 * when one exists.
 */
#include "platform/ui/Mouse.h"

#include "platform/Lib.h"
#include "platform/backend/Backend.h"

namespace platform {

namespace {
bool cursorVisible = true;

void setVisible(bool visible) {
    cursorVisible = visible;
    if (Backend* backend = Lib::backend()) backend->setCursorVisible(visible);
}
}  // namespace

void Mouse::show() { setVisible(true); }
void Mouse::hide() { setVisible(false); }
bool Mouse::isVisible() { return cursorVisible; }

}  // namespace platform
