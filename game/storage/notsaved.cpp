/*
 * Prints each distinct save failure once per run: the finished line is the key, so another reason
 * prints again.
 */
#include "storage/notsaved.h"

#include <cstdio>
#include <set>

namespace {

std::set<std::string> said;

}  // namespace

void sayNotSaved(const std::string& what, const std::string& reason) {
    const std::string line = "GrubzMites: " + what + " was not saved: " + reason + "\n";
    if (said.insert(line).second) {
        std::fputs(line.c_str(), stderr);
    }
}
