#pragma once
// The data files hold Windows-1252 text. Conversions to and from Unicode happen only where
// text leaves or enters the program (the screen, imported data).

#include <string>
#include <string_view>

namespace korvelin {

// The character of one byte; U+FFFD for the five bytes the code page leaves unused.
char32_t windows1252ToUnicode(unsigned char byte);

// The byte of a character, or '?' when the code page has no such character.
char unicodeToWindows1252(char32_t c);

// UTF-8 to Windows-1252: each character that code page has becomes its byte, any other
// character (and any byte that is not valid UTF-8) becomes '?'.
std::string utf8ToWindows1252(std::string_view utf8);

// Windows-1252 record text to UTF-8.
std::string windows1252ToUtf8(std::string_view text);

// Appends the UTF-8 bytes of one Unicode code point.
void appendUtf8(std::string& out, char32_t c);

}  // namespace korvelin
