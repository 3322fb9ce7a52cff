// embedresources OUT.cpp NAME=FILE...
// Writes the C++ source that builds the game's pictures into the program: every file as a
// byte array, and the table `gameResources` that finds them by name, together with the
// dialog layouts of game/resources/dialogs.cpp.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Opening at the end makes tellg give the file size; the read then needs a seek back to the start.
// An empty file counts as success here and is turned down by the caller.
bool readBytes(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    bytes.resize(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    return static_cast<bool>(
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())));
}

void writeArray(std::ostream& out, std::size_t index, const std::vector<unsigned char>& bytes) {
    out << "const unsigned char picture" << index << "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 32 == 0)
            out << "\n";
        // Without the cast the stream would write a character instead of a number.
        out << static_cast<unsigned>(bytes[i]) << ',';
    }
    out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: embedresources OUT.cpp NAME=FILE...\n");
        return 2;
    }
    // The whole text is gathered in memory, so a bad argument or unreadable picture ends the run
    // before the output file is touched.
    std::ostringstream out;
    out << "// Made by embedresources from the game's pictures at build time.\n"
           "#include <iterator>\n\n"
           "#include \"resources/dialogs.h\"\n"
           "#include \"resources/gameresources.h\"\n\n"
           "namespace {\n\n";
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        // The first '=' divides the argument, so a=b=c names the file b=c; an empty name is
        // refused.
        std::size_t eq = arg.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::fprintf(stderr, "embedresources: %s is not NAME=FILE\n", argv[i]);
            return 2;
        }
        std::vector<unsigned char> bytes;
        // An empty file would yield an array without elements, which C++ does not allow.
        if (!readBytes(arg.substr(eq + 1), bytes) || bytes.empty()) {
            std::fprintf(stderr, "embedresources: cannot read %s\n", arg.c_str() + eq + 1);
            return 1;
        }
        // The count of names so far numbers the array; adding the name afterwards keeps picture0
        // paired with names[0], as the table below relies on.
        writeArray(out, names.size(), bytes);
        names.push_back(arg.substr(0, eq));
    }
    out << "\nconst BitmapResource pictures[] = {\n";
    for (std::size_t i = 0; i < names.size(); ++i)
        out << "    {\"" << names[i] << "\", picture" << i << ", sizeof picture" << i << "},\n";
    out << "};\n\n}  // namespace\n\n"
           "constinit const ResourceTable gameResources{pictures, std::size(pictures), "
           "gameDialogs, "
           "std::size(gameDialogs)};\n";

    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file) {
        std::fprintf(stderr, "embedresources: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
