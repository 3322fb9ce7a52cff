/*
 * Reads a PAM file in three steps: the text header up to ENDHDR, a check of its numbers, then the
 * raw samples, widened to four bytes a pixel.
 */
#include "picturetools/pam_reader.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Keeps the sample count at or below 16384 * 16384 * 4 = 2^30.
constexpr int maxSide = 16384;

// Leaves the stream at the first sample byte. A field that is absent keeps its 0 from the caller
// and fails the range check there; other keys are skipped.
bool readHeader(std::istream& in, int& width, int& height, int& depth, int& maxval) {
    std::string line;
    if (!std::getline(in, line) || line != "P7")
        return false;
    while (std::getline(in, line)) {
        if (line == "ENDHDR")
            return true;
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        if (key == "WIDTH")
            fields >> width;
        else if (key == "HEIGHT")
            fields >> height;
        else if (key == "DEPTH")
            fields >> depth;
        else if (key == "MAXVAL")
            fields >> maxval;
    }
    return false;
}

}  // namespace

bool readPam(const std::string& path, RgbaImage& image, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    int width = 0, height = 0, depth = 0, maxval = 0;
    if (!readHeader(in, width, height, depth, maxval)) {
        error = path + " is not a PAM picture";
        return false;
    }
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide || depth < 1 ||
        depth > 4 || maxval != 255) {
        error = path + ": unsupported PAM layout (8-bit samples, 1 to 4 channels expected)";
        return false;
    }
    std::vector<std::uint8_t> samples((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    // Bytes beyond the last pixel are ignored.
    if (samples.size() < pixels * depth) {
        error = path + " is truncated";
        return false;
    }
    image = RgbaImage(width, height);
    const bool grey = depth <= 2;
    const bool alpha = depth == 2 || depth == 4;
    for (std::size_t p = 0; p < pixels; ++p) {
        const std::uint8_t* s = &samples[p * depth];
        std::uint8_t* d = &image.rgba[p * 4];
        d[0] = s[0];
        d[1] = grey ? s[0] : s[1];
        d[2] = grey ? s[0] : s[2];
        // Alpha is the last sample of a pixel: s[1] at depth 2, s[3] at depth 4.
        d[3] = alpha ? s[depth - 1] : 255;
    }
    return true;
}
