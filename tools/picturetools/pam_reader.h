// Reads the portable arbitrary map files that the SVG rasteriser's output is turned into
// (ImageMagick writes PNG as PAM); greyscale, RGB, with or without alpha, 8 bits a sample.
#pragma once

#include <string>

#include "picturetools/picture.h"

// False with a message in `error` when the file is missing or not such a picture.
bool readPam(const std::string& path, RgbaImage& image, std::string& error);
