#pragma once
// A small parser for "--option value" and "--flag" arguments. Bad arguments throw
// UsageError, which the program reports in one line with exit status 2; DataError is
// reported the same way with exit status 1.

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvelin::cli {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The data does not allow what was asked (a missing route, a point gone from the
// database, a file that cannot be written): main prints the message in one line after
// the command's name, with exit status 1.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Arguments {
public:
    // `valued`: options that take a value; `flags`: options that do not. Anything else,
    // a missing value, a value starting with "--", a repeated option or flag and an empty
    // directory (--home, --out, --*-dir) is a UsageError. `files`: the valued options
    // that name a file (an empty one "needs a file name").
    Arguments(const std::vector<std::string>& args, const std::set<std::string>& valued,
              const std::set<std::string>& flags, const std::set<std::string>& files = {});

    bool has(const std::string& option) const;
    std::optional<std::string> value(const std::string& option) const;
    std::string required(const std::string& option) const;
    // A whole number within [min, max]; otherwise a UsageError naming the option.
    long integer(const std::string& option, long min, long max) const;
    const std::vector<std::string>& positional() const { return positional_; }

private:
    std::map<std::string, std::string> values_;
    std::set<std::string> flags_;
    std::vector<std::string> positional_;
};

// The data directory of a command, ending in '/': --home DIR when given; else, as the
// program chooses it, the directory KORVELIN_DATA_DIR names, else the current directory
// when it holds a navaid database, else the user's data directory
// ($XDG_DATA_HOME/korvelin, ~/.local/share/korvelin).
std::string dataHome(const Arguments& arguments);

// Follows the data directory in a message about a file missing there: which rule chose
// it (of the last dataHome), so a user without --home knows why it looked there.
std::string homeHint();

// dataHome() of a command that takes no positional argument (one is a UsageError).
std::string homeWithoutPositionals(const Arguments& arguments);

// The value of `option` or of its older name `alias` (giving both is a UsageError).
std::optional<std::string> valueOrAlias(const Arguments& arguments, const std::string& option,
                                        const std::string& alias);

// `text` made safe for a terminal: control characters (line ends included), DEL and
// bytes that are not part of valid UTF-8 become "\x1b"-style escapes, so bytes from data
// files can never drive the terminal or forge a line.
std::string terminalText(const std::string& text);

// A message of several lines made safe the same way, its line ends kept: for texts
// whose line breaks are ours (data pieces in it are escaped with terminalText first).
std::string terminalLines(const std::string& text);

// Parses a whole decimal number, or nothing.
std::optional<long> parseWholeNumber(const std::string& text);

}  // namespace korvelin::cli
