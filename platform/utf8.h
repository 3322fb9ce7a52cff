// Text as bytes in UTF-8, as the desktop types it and as Linux names files: where a
// character ends, for cutting a text to a number of bytes without splitting one.
#pragma once

#include <cstddef>
#include <string>

// Who calls: the dialogs' edit fields and GetDlgItemTextA, and the installer for its path.
// How many of the first `length` bytes of `text` to keep so that at most `maxBytes` remain
// and no UTF-8 character is cut in two: the cut moves back over the continuation bytes of
// a character that does not fit whole. A byte that starts no valid character counts as one
// character of its own. The classic ANSI calls cut at any byte, every character being one.
std::size_t wholeCharactersWithin(const char* text, std::size_t length, std::size_t maxBytes);

// Who calls: the same, and the installer. The text cut to at most `maxBytes` that way.
std::string cutToWholeCharacters(const std::string& text, std::size_t maxBytes);

// Who calls: text drawing, and the edit fields to take back the last character. The length
// in bytes of the character at text[0] (1 to 4) and its code point in `code`; a byte that
// starts no valid UTF-8 character is taken as its own Latin-1 character, so that text
// written in the older 8-bit form still reads as before.
int utf8Character(const unsigned char* text, std::size_t length, char32_t* code);

// Who calls: whatever goes through a text a character at a time (the dialogs' shortened
// texts, typed text handed to a window, the edit fields). Calls visit(start, code) for each
// character of the `length` bytes at `text` in turn: where it begins and its code point, as
// utf8Character reads it.
template <typename Visit>
void forEachCharacter(const char* text, std::size_t length, Visit visit) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t at = 0; at < length;) {
        char32_t code = 0;
        const std::size_t start = at;
        at += static_cast<std::size_t>(utf8Character(bytes + at, length - at, &code));
        visit(start, code);
    }
}

// Who calls: the edit fields, for a typed character. The character's UTF-8 bytes.
std::string utf8Encoded(char32_t code);

// Who calls: the edit fields, to take back the last character. Where the last character of
// the text begins (0 for an empty text).
std::size_t lastCharacterStart(const std::string& text);
