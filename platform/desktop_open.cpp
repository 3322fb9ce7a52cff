// The desktop's opener as a detached child.
#include "platform/desktop_open.h"

#include "platform/internal/spawn.h"

BOOL openWithDesktop(const char* target) {
    if (!target || !*target) {
        return FALSE;
    }
    return startDetached({"xdg-open", target}) ? TRUE : FALSE;
}
