/*
 * Rectangle arithmetic on plain coordinates; both computed rectangles are complete before dst is
 * written, so dst may be one of the inputs.
 */
#include "platform/rects.h"

#include "platform/internal/gdi_objects.h"
#include "platform/internal/rect_list.h"

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
    *dst = intersection(*a, *b);
    // Rectangles that lie apart come out inverted, say left 10 and right 5, and are stored as
    // zeros.
    if (isEmptyRect(*dst)) {
        *dst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
    RECT joined = isEmptyRect(*a) ? RECT{0, 0, 0, 0} : *a;
    joinRect(joined, *b);
    *dst = joined;
    return isEmptyRect(joined) ? FALSE : TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom
               ? TRUE
               : FALSE;
}
