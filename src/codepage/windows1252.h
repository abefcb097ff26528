#pragma once
// The data files hold Windows-1252 text. Conversions to and from Unicode happen only where
// text leaves or enters the program (the screen, imported data).

#include <cstddef>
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

// The character a page or a picture shows for one byte: every control character but the
// tab (NUL among them) is shown as '?', so that a stray byte shows where it is instead of
// cutting or garbling the rest of the line.
char32_t windows1252ToShown(unsigned char byte);

// Windows-1252 record text to UTF-8 as pages and pictures show it (windows1252ToShown).
std::string windows1252ToShownUtf8(std::string_view text);

// The number of characters of UTF-8 text (a byte that is not valid UTF-8 counts as one).
std::size_t utf8Length(std::string_view utf8);

// Appends the UTF-8 bytes of one Unicode code point.
void appendUtf8(std::string& out, char32_t c);

}  // namespace korvelin
