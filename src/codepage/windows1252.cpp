/*
 * Converts text between Windows-1252 bytes and Unicode. Bytes below 0x80 and from 0xA0 up are
 * their own code points, and only 0x80–0x9F go through the table. Decoding goes byte by byte
 * through windows1252ToUnicode, or through windows1252ToShown, which turns control bytes other
 * than tab into '?', and then through appendUtf8. Encoding decodes each UTF-8 sequence and maps
 * the code point back with unicodeToWindows1252. Anything malformed or not in the code page
 * becomes '?'. utf8Length counts the characters of UTF-8 text with the same lead-byte rules.
 */
#include "codepage/windows1252.h"

#include <cstdint>

namespace korvelin {

namespace {

// The characters of bytes 0x80 to 0x9F; 0 where the code page leaves the byte unused.
constexpr char32_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

char32_t windows1252ToUnicode(unsigned char byte) {
    if (byte < 0x80 || byte >= 0xA0) return byte;
    const char32_t c = kHighControls[byte - 0x80];
    // A zero table entry marks an unused byte, which decodes to U+FFFD.
    return c != 0 ? c : char32_t{0xFFFD};
}

char unicodeToWindows1252(char32_t c) {
    // Below 0x80 and from 0xA0 to 0xFF, the code point is the byte itself.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // A linear search of the 32 table entries is the only way back from the characters placed at
    // 0x80–0x9F.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

std::string utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
            extra = 1, c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
            extra = 3, c = lead & 0x07;
        } else {
            // A stray continuation byte or an unusable lead byte becomes one '?', and decoding
            // moves on by one byte.
            out.push_back('?');
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool valid = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= utf8.size() || (static_cast<std::uint8_t>(utf8[j]) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (static_cast<std::uint8_t>(utf8[j]) & 0x3F);
        }
        if (!valid) {
            out.push_back('?');
            // A sequence cut short gives one '?' and restarts at the byte that broke it. For
            // example, E2 82 41 stops with j at the 41, so the output is "?A".
            i = j > i + 1 ? j : i + 1;
            continue;
        }
        // A well-formed character the code page lacks also becomes '?', through
        // unicodeToWindows1252.
        out.push_back(unicodeToWindows1252(c));
        i = j;
    }
    return out;
}

// The number of bytes follows the size of the code point. For example, U+00E9 is below 0x800, so
// it gives 0xC0|(0xE9>>6) = C3 and 0x80|(0xE9&0x3F) = A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) appendUtf8(out, windows1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

char32_t windows1252ToShown(unsigned char byte) {
    // Every byte below 0x20 except the tab shows as '?'. All other bytes decode as in
    // windows1252ToUnicode.
    return byte < 0x20 && byte != '\t' ? char32_t{'?'} : windows1252ToUnicode(byte);
}

std::string windows1252ToShownUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) appendUtf8(out, windows1252ToShown(static_cast<unsigned char>(c)));
    return out;
}

std::size_t utf8Length(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++count) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        // The lead byte alone sets how many continuation bytes to take. A lone continuation byte
        // counts as one character. Only continuation bytes that are actually present are consumed,
        // so "é" as C3 A9 counts 1, and a cut-off sequence still counts 1.
        const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        ++i;
        for (std::size_t k = 0; k < extra && i < utf8.size() && (static_cast<std::uint8_t>(utf8[i]) & 0xC0) == 0x80; ++k)
            ++i;
    }
    return count;
}

}  // namespace korvelin
