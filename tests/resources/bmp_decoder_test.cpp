// LoadBitmapA on hand-made files: the two formats the game ships, and damaged or hostile
// files, which must give no bitmap and must not read outside the data.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bmp_files.h"
#include "platform/gdi.h"
#include "platform/resources.h"

namespace {

// A table holding one picture, "Picture", as the program's own table holds its pictures.
struct OnePicture {
    // The table points at entry and entry points at the heap block, both owned by this object, so
    // it must stay where it was built and outlive the calls that use its table.
    explicit OnePicture(std::vector<unsigned char> bytes) : data(std::move(bytes)) {
        // Copied to an exactly sized heap block, so a read past its end is caught.
        block.reset(new unsigned char[data.size() ? data.size() : 1]);
        std::copy(data.begin(), data.end(), block.get());
        // The size is the true one even for empty data, where the block has one byte: the decoder
        // is told 0 and must not touch that byte.
        entry = {"Picture", block.get(), data.size()};
        table = {&entry, 1, nullptr, 0};
    }
    HBITMAP load() const { return LoadBitmapA(&table, "Picture"); }

    std::vector<unsigned char> data;
    std::unique_ptr<unsigned char[]> block;
    BitmapResource entry{};
    ResourceTable table{};
};

// Takes ownership of the bitmap and keeps it selected into a memory DC so that GetPixel can read
// it. It must not be copied, since the destructor frees both handles.
struct Pixels {
    explicit Pixels(HBITMAP b) : bitmap(b), dc(CreateCompatibleDC(nullptr)) {
        old = SelectObject(dc, bitmap);
    }
    ~Pixels() {
        // The order matters: GDI will not delete a bitmap that is still selected into a DC, so the
        // old one goes back first.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }
    BITMAP info() const {
        BITMAP bm{};
        GetObjectA(bitmap, sizeof bm, &bm);
        return bm;
    }
    HBITMAP bitmap;
    HDC dc;
    HGDIOBJ old;
};

BmpFields eightBit() {
    BmpFields f;
    f.width = 3;  // rows of 3 bytes padded to 4
    f.height = 2;
    f.palette = {0x000000, 0xFF0000, 0x00FF00, 0x123456};
    // Top row 0 1 2, bottom row 3 2 1. The rows differ, so a picture decoded upside down is
    // noticed, and the third byte of palette entry 3 differs from its first, so swapped channels
    // are too.
    f.pixels = {0, 1, 2, 3, 2, 1};
    return f;
}

BmpFields twentyFourBit() {
    BmpFields f;
    f.width = 2;  // rows of 6 bytes padded to 8
    f.height = 2;
    f.bitsPerPixel = 24;
    // Four different colours, two of them with unequal channels, so that swapped rows, columns or
    // channels would show.
    f.pixels = {0x102030, 0xFFFFFF, 0x000000, 0xA0B0C0};
    return f;
}

}  // namespace

TEST(BmpDecoder, EightBitPictureKeepsItsSizeRowOrderAndPaletteColours) {
    // Only the sign of the height differs between the two rounds. makeBmp then stores the rows in
    // the other order, so the same pixels are expected at the same places.
    for (bool topDown : {false, true}) {
        BmpFields f = eightBit();
        if (topDown)
            f.height = -f.height;
        OnePicture picture(makeBmp(f));
        HBITMAP bitmap = picture.load();
        ASSERT_NE(bitmap, nullptr) << "top down: " << topDown;
        Pixels px(bitmap);
        EXPECT_EQ(px.info().bmWidth, 3);
        EXPECT_EQ(px.info().bmHeight, 2);
        EXPECT_EQ(px.at(0, 0), RGB(0, 0, 0));
        EXPECT_EQ(px.at(1, 0), RGB(0xFF, 0, 0));
        EXPECT_EQ(px.at(2, 0), RGB(0, 0xFF, 0));
        EXPECT_EQ(px.at(0, 1), RGB(0x12, 0x34, 0x56));
        EXPECT_EQ(px.at(2, 1), RGB(0xFF, 0, 0));
    }
}

TEST(BmpDecoder, PaletteCountZeroMeansAFullPalette) {
    BmpFields f = eightBit();
    // Entries 0 to 3 stay and 4 to 255 become 0x010203, so pixel value 255 picks the last entry of
    // a full palette.
    f.palette.resize(256, 0x010203);
    f.pixels[0] = 255;
    f.coloursUsed = 0;
    std::vector<unsigned char> bytes = makeBmp(f);
    // makeBmp writes the palette's size when coloursUsed is 0, here 256, so a real zero has to be
    // put into the finished file.
    bytes[46] = bytes[47] = bytes[48] = bytes[49] = 0;  // "all 256"
    OnePicture picture(bytes);
    HBITMAP bitmap = picture.load();
    ASSERT_NE(bitmap, nullptr);
    Pixels px(bitmap);
    EXPECT_EQ(px.at(0, 0), RGB(1, 2, 3));
}

TEST(BmpDecoder, TwentyFourBitPictureKeepsItsColours) {
    OnePicture picture(makeBmp(twentyFourBit()));
    HBITMAP bitmap = picture.load();
    ASSERT_NE(bitmap, nullptr);
    Pixels px(bitmap);
    EXPECT_EQ(px.info().bmWidth, 2);
    EXPECT_EQ(px.at(0, 0), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(px.at(1, 0), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(px.at(0, 1), RGB(0, 0, 0));
    EXPECT_EQ(px.at(1, 1), RGB(0xA0, 0xB0, 0xC0));
}

TEST(BmpDecoder, EveryTruncationOfAGoodFileIsRefused) {
    for (const BmpFields& f : {eightBit(), twentyFourBit()}) {
        // The 8-bit file has 54 + 16 + 8 = 78 bytes and its rows end in 1 byte of padding; the
        // 24-bit file has 54 + 16 = 70 and 2 bytes. The longest cut, to 73 or 65 bytes, drops 5
        // bytes and so takes pixel bytes with it in both.
        std::vector<unsigned char> whole = makeBmp(f);
        // The last row's padding is not needed to read the picture, so the cut must at
        // least reach into the pixels.
        for (std::size_t length = 0; length + 4 < whole.size(); ++length) {
            OnePicture picture(std::vector<unsigned char>(
                whole.begin(), whole.begin() + static_cast<long>(length)));
            EXPECT_EQ(picture.load(), nullptr)
                << f.bitsPerPixel << " bits cut to " << length << " bytes";
        }
    }
}

TEST(BmpDecoder, DamagedOrHostileHeadersAreRefused) {
    // Each case overwrites one header field of a good file.
    struct Case {
        const char* what;
        BmpFields base;
        // Counted from the start of the file, so the 14-byte file header is included: 18 is the
        // width, 22 the height.
        std::size_t offset;
        int bytes;
        std::uint32_t value;
    };
    // The 8-bit file has its pixels at 70 and ends at 78. Moving them to 74 makes the two 4-byte
    // rows end at 82, and a palette of 200 entries would need 54 + 800 bytes.
    const Case cases[] = {
        {"huge width", eightBit(), 18, 4, 0x7FFFFFFF},
        {"huge height", eightBit(), 22, 4, 0x40000000},
        {"most negative height", eightBit(), 22, 4, 0x80000000},
        {"width and height whose product overflows", eightBit(), 18, 4, 0x00010001},
        {"zero width", eightBit(), 18, 4, 0},
        {"negative width", eightBit(), 18, 4, 0xFFFFFFFD},
        {"zero height", eightBit(), 22, 4, 0},
        {"pixels a row past the end", eightBit(), 10, 4, 14 + 40 + 16 + 4},
        {"offset far past the end", eightBit(), 10, 4, 0xFFFFFF00},
        {"palette of 257", eightBit(), 46, 4, 257},
        {"palette count beyond the file", eightBit(), 46, 4, 200},
        {"palette count of 4 billion", eightBit(), 46, 4, 0xFFFFFFFF},
        {"two planes", eightBit(), 26, 2, 2},
        {"run-length compressed", eightBit(), 30, 4, 1},
        {"four bits a pixel", eightBit(), 28, 2, 4},
        {"32 bits a pixel", twentyFourBit(), 28, 2, 32},
        {"short info header", eightBit(), 14, 4, 12},
        {"info header past the end", eightBit(), 14, 4, 0xFFFFFFF0},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = makeBmp(c.base);
        // Low byte first, as the format stores numbers. The byte count keeps the damage to one
        // field: the two-planes case writes bytes 26 and 27 and leaves the bit depth at 28 alone.
        for (int i = 0; i < c.bytes; ++i)
            bytes[c.offset + i] = static_cast<unsigned char>(c.value >> (8 * i));
        EXPECT_EQ(OnePicture(bytes).load(), nullptr) << c.what;
    }
}

TEST(BmpDecoder, PixelIndexBeyondThePaletteIsRefused) {
    BmpFields f = eightBit();
    // Element 4 is the middle pixel of the bottom row. The value 4 is the first one past the
    // palette, so a check that is off by one would let it through.
    f.pixels[4] = 4;  // the palette has entries 0 to 3
    EXPECT_EQ(OnePicture(makeBmp(f)).load(), nullptr);
}

TEST(BmpDecoder, NotABitmapAtAllIsRefused) {
    std::vector<unsigned char> bytes = makeBmp(eightBit());
    // Everything after the first signature byte is still a good file, so the signature alone must
    // cause the refusal.
    bytes[0] = 'P';
    EXPECT_EQ(OnePicture(bytes).load(), nullptr);
    EXPECT_EQ(OnePicture({}).load(), nullptr);
}

TEST(BmpDecoder, UnknownNamesAndMissingTablesGiveNoBitmap) {
    // The picture itself is good, so a null result below can only come from the lookup.
    OnePicture picture(makeBmp(eightBit()));
    EXPECT_EQ(LoadBitmapA(&picture.table, "picture"), nullptr);  // names are exact
    EXPECT_EQ(LoadBitmapA(&picture.table, nullptr), nullptr);
    EXPECT_EQ(LoadBitmapA(nullptr, "Picture"), nullptr);
}
