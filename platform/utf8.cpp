/*
 * Decodes, encodes and cuts UTF-8 text. The cutting and last-character functions step forward by
 * the length the decoder reports, so they agree on where characters begin. A byte that starts no
 * valid character counts as one by itself, so a walk over malformed text still moves on and ends.
 */
#include "platform/utf8.h"

// Reads `text[0]` before looking at `length`, so at least one byte must be there.
int utf8Character(const unsigned char* text, std::size_t length, char32_t* code) {
    const unsigned char lead = text[0];
    int extra = 0;
    char32_t value = lead;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        value = lead & 0x07;
        smallest = 0x10000;
    }
    // A character needs extra + 1 bytes, so one cut off by the end of the text falls back to its
    // lead byte.
    if (extra == 0 || static_cast<std::size_t>(extra) >= length) {
        *code = lead;
        return 1;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((text[i] & 0xC0) != 0x80) {
            *code = lead;
            return 1;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        value = (value << 6) | (text[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode's end are no characters.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        *code = lead;
        return 1;
    }
    *code = value;
    return extra + 1;
}

std::size_t wholeCharactersWithin(const char* text, std::size_t length, std::size_t maxBytes) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t kept = 0;
    while (kept < length) {
        char32_t code = 0;
        const std::size_t size =
            static_cast<std::size_t>(utf8Character(bytes + kept, length - kept, &code));
        // Stops at the first character that does not fit, even if a shorter one follows, so the
        // kept part is a prefix.
        if (kept + size > maxBytes) {
            break;
        }
        kept += size;
    }
    return kept;
}

std::string cutToWholeCharacters(const std::string& text, std::size_t maxBytes) {
    return text.substr(0, wholeCharactersWithin(text.data(), text.size(), maxBytes));
}

std::string utf8Encoded(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// Walks from the front, since only decoding in order tells a continuation byte from a stray one
// that counts as a character.
std::size_t lastCharacterStart(const std::string& text) {
    std::size_t last = 0;
    forEachCharacter(text.data(), text.size(), [&](std::size_t start, char32_t) { last = start; });
    return last;
}
