/*
 * Looks up built-in pictures and dialog layouts by walking the instance's tables from the front,
 * so the first entry with a name or number wins. A picture is decoded into a new bitmap that the
 * caller must delete; a layout is the table's own pointer.
 */
#include "platform/resources.h"

#include <cstring>

#include "platform/internal/bitmap_pixels.h"
#include "platform/internal/bmp_decoder.h"
#include "platform/gdi.h"

HBITMAP LoadBitmapA(HINSTANCE instance, const char* name) {
    if (instance == nullptr || name == nullptr)
        return nullptr;
    for (std::size_t i = 0; i < instance->bitmapCount; ++i) {
        const BitmapResource& resource = instance->bitmaps[i];
        if (std::strcmp(resource.name, name) != 0)
            continue;
        DecodedPicture picture;
        if (!decodeBmp(resource.data, resource.size, picture))
            return nullptr;
        HBITMAP bitmap = CreateCompatibleBitmap(nullptr, picture.width, picture.height);
        PixelView view{};
        // A bitmap whose pixels cannot be reached is deleted here, since the caller gets only
        // null.
        if (bitmap == nullptr || !colourPixels(bitmap, &view)) {
            if (bitmap != nullptr)
                DeleteObject(bitmap);
            return nullptr;
        }
        // Rows are copied singly because the bitmap's stride, counted in pixels, may differ from
        // the picture's width.
        for (int y = 0; y < picture.height; ++y)
            std::memcpy(view.pixels + static_cast<std::size_t>(y) * view.stride,
                        &picture.pixels[static_cast<std::size_t>(y) * picture.width],
                        sizeof(std::uint32_t) * static_cast<std::size_t>(picture.width));
        return bitmap;
    }
    return nullptr;
}

const DialogTemplate* FindDialogResource(HINSTANCE instance, int id) {
    if (instance == nullptr)
        return nullptr;
    for (std::size_t i = 0; i < instance->dialogCount; ++i)
        if (instance->dialogs[i].id == id)
            return instance->dialogs[i].layout;
    return nullptr;
}
