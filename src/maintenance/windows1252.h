#pragma once
// The data files hold Windows-1252 text; imported text arrives as UTF-8.

#include <string>
#include <string_view>

namespace korvelin {

// UTF-8 to Windows-1252: each character that code page has becomes its byte, any other
// character (and any byte that is not valid UTF-8) becomes '?'.
std::string utf8ToWindows1252(std::string_view utf8);

}  // namespace korvelin
