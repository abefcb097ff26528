#pragma once
// ExchangeError: a route file from or for a simulator that cannot be read or used. The
// message is one line naming the file (and the line or element where it can), meant for
// the user.

#include <stdexcept>
#include <string>

namespace korvelin {

class ExchangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "FILE:LINE: what" (a line of 0 leaves the line out).
ExchangeError fileError(const std::string& file, int line, const std::string& what);

}  // namespace korvelin
