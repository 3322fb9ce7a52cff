// bmpconvert IN.pam OUT.bmp WIDTH HEIGHT sprite|opaque
// Quantises one rasterised picture into the game's 8-bit BMP format. The size is checked
// against the one the game expects, so a drawing of the wrong size fails the build.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "picturetools/bmp_writer.h"
#include "picturetools/palette_quantiser.h"
#include "picturetools/pam_reader.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: bmpconvert IN.pam OUT.bmp WIDTH HEIGHT sprite|opaque\n");
        return 2;
    }
    const std::string mode = argv[5];
    if (mode != "sprite" && mode != "opaque") {
        std::fprintf(stderr, "bmpconvert: unknown mode %s\n", argv[5]);
        return 2;
    }
    RgbaImage image;
    std::string error;
    if (!readPam(argv[1], image, error)) {
        std::fprintf(stderr, "bmpconvert: %s\n", error.c_str());
        return 1;
    }
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    if (image.width != width || image.height != height) {
        std::fprintf(stderr, "bmpconvert: %s is %dx%d, the game needs %dx%d\n", argv[1],
                     image.width, image.height, width, height);
        return 1;
    }
    IndexedImage indexed =
        quantise(image, mode == "sprite" ? Transparency::BlackKeyedSprite : Transparency::Opaque);
    if (!writeFile(argv[2], encodeBmp8(indexed))) {
        std::fprintf(stderr, "bmpconvert: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
