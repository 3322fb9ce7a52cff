// A folder of the fuzzer's own, made the current one, for the files the game opens by
// relative name. In memory where the system offers it, since every input is written there.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline void enterScratchFolder() {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "grubzfuzzXXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
        abort();
    }
}

inline void writeScratchFile(const char* name, const unsigned char* data, std::size_t size) {
    std::FILE* f = std::fopen(name, "wb");
    if (f == nullptr || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) {
        abort();
    }
}
