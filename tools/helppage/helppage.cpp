// Builds a self-contained page from its source. First every "<!-- include: FILE -->" is
// replaced by the file (beside the source), and every "<!-- include: FILE, part: NAME -->"
// by what that file holds between "<!-- part: NAME -->" and "<!-- end of part: NAME -->",
// so that pages share their style and text. Then every "<!-- pictures: SECTION -->" is
// replaced by the pictures given for that section, each as a PNG inside the page, so that
// the page shows them wherever it is copied on its own.
//
//     helppage SOURCE OUTPUT [SECTION=PICTURE.png]...
//
// Small pictures are shown twice their size, pixel for pixel, as on a magnified game
// screen; large ones as they are.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes;
    if (in) {
        bytes.resize(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
    }
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        throw std::runtime_error("cannot read " + path);
    }
    return bytes;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string partOf(const std::string& text, const std::string& name, const std::string& file) {
    const std::string open = "<!-- part: " + name + " -->";
    const std::string close = "<!-- end of part: " + name + " -->";
    const std::size_t from = text.find(open);
    const std::size_t to = text.find(close);
    if (from == std::string::npos || to == std::string::npos || to < from) {
        throw std::runtime_error(file + " has no part " + name);
    }
    return text.substr(from + open.size(), to - from - open.size());
}

std::string withIncludes(std::string page, const std::string& folder) {
    const std::string open = "<!-- include: ";
    for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at)) {
        const std::size_t close = page.find(" -->", at);
        if (close == std::string::npos) {
            throw std::runtime_error("unclosed include");
        }
        std::string file = page.substr(at + open.size(), close - at - open.size());
        std::string part;
        if (const std::size_t comma = file.find(", part: "); comma != std::string::npos) {
            part = file.substr(comma + 8);
            file = file.substr(0, comma);
        }
        const std::string whole = readFile(folder + "/" + file);
        const std::string included = part.empty() ? whole : partOf(whole, part, file);
        page.replace(at, close + 4 - at, included);
        at += included.size();
    }
    return page;
}

std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) {
            out += digits[(v >> shift) & 63];
        }
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) {
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Width and height from the PNG's header chunk.
std::pair<unsigned, unsigned> pngSize(const std::string& png, const std::string& path) {
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0 || png.compare(12, 4, "IHDR") != 0) {
        throw std::runtime_error(path + " is not a PNG picture");
    }
    auto number = [&](std::size_t at) {
        unsigned v = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            v = (v << 8) | static_cast<unsigned char>(png[i]);
        }
        return v;
    };
    return {number(16), number(20)};
}

std::string pictureTag(const std::string& path) {
    const std::string png = readFile(path);
    const auto [w, h] = pngSize(png, path);
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.rfind('.'));
    const unsigned scale = w <= 100 && h <= 100 ? 2 : 1;
    std::ostringstream tag;
    tag << "<img class=\"sprite\" alt=\"" << name << "\" width=\"" << scale * w << "\" height=\""
        << scale * h << "\" src=\"data:image/png;base64," << base64(png) << "\">";
    return tag.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: helppage SOURCE OUTPUT [SECTION=PICTURE.png]...\n";
        return 2;
    }
    try {
        std::map<std::string, std::string> sections;
        for (int i = 3; i < argc; ++i) {
            const std::string arg = argv[i];
            const std::size_t eq = arg.find('=');
            if (eq == std::string::npos) {
                throw std::runtime_error("not SECTION=PICTURE: " + arg);
            }
            sections[arg.substr(0, eq)] += pictureTag(arg.substr(eq + 1));
        }
        std::string page = withIncludes(readFile(argv[1]), folderOf(argv[1]));
        const std::string open = "<!-- pictures: ";
        for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at)) {
            const std::size_t close = page.find(" -->", at);
            if (close == std::string::npos) {
                throw std::runtime_error("unclosed picture marker");
            }
            const std::string section = page.substr(at + open.size(), close - at - open.size());
            const std::string pictures = sections[section];
            page.replace(at, close + 4 - at, pictures);
            at += pictures.size();
        }
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << page;
        return out ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "helppage: " << e.what() << '\n';
        return 1;
    }
}
