/*
 * Turns command-line words into checked options, picks the data directory and escapes text for the
 * terminal. The Arguments constructor walks the words once: it splits --name=value and rejects
 * unknown, repeated and malformed options, and the accessors then read its maps. dataHome keeps
 * the reason for its choice in a function-local static, and homeHint returns that text, so
 * homeHint means something only after dataHome has run. terminalText and terminalLines share one
 * escaper that keeps printable ASCII and well-formed UTF-8 and writes every other byte as \xNN.
 */
#include "cli/cli_args.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "maintenance/data_directory.h"
#include "maintenance/ourairports_import.h"
#include "storage/data_paths.h"
#include "storage/io_error.h"

namespace korvelin::cli {

namespace {
// Options naming a directory: an empty one would make every path start at the root.
bool namesDirectory(const std::string& option) {
    // This is a suffix match: any option ending in -dir counts, as do the four options named here.
    return option == "--home" || option == "--out" || option.ends_with("-dir") || option == "--current" ||
           option == "--new";
}

// A path the system cannot take: longer than PATH_MAX in all, or with a name longer
// than NAME_MAX.
bool tooLongForAPath(const std::string& path) {
    // PATH_MAX counts the terminating NUL, so a path of exactly PATH_MAX bytes is already too
    // long.
    if (path.size() >= PATH_MAX) return true;
    std::size_t nameLength = 0;
    for (char c : path) {
        // The count restarts at each '/', so it measures one path component; with a NAME_MAX of
        // 255, "a/" followed by 256 letters fails on the 256th letter.
        nameLength = c == '/' ? 0 : nameLength + 1;
        if (nameLength > NAME_MAX) return true;
    }
    return false;
}
}  // namespace

Arguments::Arguments(const std::vector<std::string>& args, const std::set<std::string>& valued,
                     const std::set<std::string>& flags, const std::set<std::string>& files) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A word is positional unless it starts with "--"; a lone "-" and a negative number such
        // as -5 are positional.
        if (arg.rfind("--", 0) != 0) {
            positional_.push_back(arg);
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only the first '=' splits the word, so --home=a=b gives the value "a=b".
        if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (valued.count(name)) {
            if (values_.count(name)) throw UsageError("option " + name + " given twice");
            // A valued option given as the last word has no following word to take as its value.
            if (!inlineValue && i + 1 >= args.size()) throw UsageError("option " + name + " needs a value");
            // The separate form consumes the next word by advancing i, so that word is never also
            // read as a positional.
            const std::string& value = inlineValue ? *inlineValue : args[++i];
            // "--home --aircraft 1" lacks the directory; it must not take "--aircraft" as one.
            if (value.rfind("--", 0) == 0)
                throw UsageError("option " + name + " needs a value, not '" + value + "'");
            // An empty value reaches these checks in either form: --out= and a separate '' both
            // count.
            if (value.empty() && files.count(name))
                throw UsageError("option " + name + " needs a file name, not an empty text");
            if (value.empty() && namesDirectory(name))
                throw UsageError("option " + name + " needs a directory, not an empty text");
            if (namesDirectory(name) && tooLongForAPath(value))
                throw UsageError("option " + name + ": " + kPathTooLong + " (a name of over " +
                                 std::to_string(NAME_MAX) + " bytes or over " + std::to_string(PATH_MAX - 1) +
                                 " bytes in all): " + shortenedPath(value));
            values_[name] = value;
        } else if (flags.count(name) && !inlineValue) {
            if (!flags_.insert(name).second) throw UsageError("option " + name + " given twice");
        } else {
            throw UsageError("unknown option " + arg);
        }
    }
}

bool Arguments::has(const std::string& option) const {
    return flags_.count(option) > 0 || values_.count(option) > 0;
}

std::optional<std::string> Arguments::value(const std::string& option) const {
    const auto it = values_.find(option);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Arguments::required(const std::string& option) const {
    const auto v = value(option);
    if (!v) throw UsageError("missing option " + option);
    return *v;
}

long Arguments::integer(const std::string& option, long min, long max) const {
    const std::string text = required(option);
    // A text that does not parse and a number outside [min, max] both get the same message, which
    // quotes the original text.
    const auto number = parseWholeNumber(text);
    if (!number || *number < min || *number > max)
        throw UsageError("option " + option + " wants a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not '" + text + "'");
    return *number;
}

namespace {
// Why dataHome() chose its directory, for homeHint().
std::string& chosenBecause() {
    // Shared by dataHome and homeHint; it holds the reason from the most recent dataHome call and
    // is empty before the first.
    static std::string because;
    return because;
}
}  // namespace

std::string dataHome(const Arguments& arguments) {
    std::string& because = chosenBecause();
    // --home wins over the environment variable even when it names a directory without a navaid
    // database.
    if (const auto home = arguments.value("--home")) {
        because = " (named by --home)";
        return withTrailingSlash(*home);
    }
    const char* named = std::getenv("KORVELIN_DATA_DIR");
    // A KORVELIN_DATA_DIR that is set but empty is ignored, like an unset one.
    if (named != nullptr && *named != '\0') {
        because = " (the directory KORVELIN_DATA_DIR names; --home DIR names another)";
        return withTrailingSlash(named);
    }
    const std::string current = currentDirectory();
    if (navaidDatabaseExists(current)) {
        because = " (the current directory, since it holds a navaid database; --home DIR names another)";
        return withTrailingSlash(current);
    }
    const std::string user = userDataDirectory();
    // When userDataDirectory returns an empty result, the code falls back to the current directory
    // even though it holds no navaid database.
    if (user.empty()) {
        because = " (the current directory, since no home directory is known; --home DIR names another)";
        return withTrailingSlash(current);
    }
    because = " (your data directory, as the current directory holds no navaid database; --home DIR names "
              "another)";
    return withTrailingSlash(user);
}

std::string homeHint() { return chosenBecause(); }

std::string homeWithoutPositionals(const Arguments& arguments) {
    if (!arguments.positional().empty())
        throw UsageError("unexpected argument '" + arguments.positional()[0] + "'");
    return dataHome(arguments);
}

std::optional<std::string> valueOrAlias(const Arguments& arguments, const std::string& option,
                                        const std::string& alias) {
    // has() is used, so an option counts whether it is a flag or has a value; when neither option
    // is given, the alias's value (nullopt) is returned.
    if (arguments.has(option) && arguments.has(alias))
        throw UsageError("give " + option + " or " + alias + ", not both (they name the same directory)");
    return arguments.has(option) ? arguments.value(option) : arguments.value(alias);
}

namespace {
// The length of the valid UTF-8 sequence of two to four bytes at `at`, or 0.
std::size_t utf8SequenceAt(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // Lead bytes C0, C1 and F5 to FF give length 0, and so do continuation bytes 80 to BF; for
    // example, E2 gives 3.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4                                 ? 4
                                                                                              : 0;
    // A sequence cut off by the end of the text is rejected rather than read past the end of the
    // string.
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    // No overlong forms, surrogates or values beyond U+10FFFF; no C1 controls (U+0080 to U+009F).
    if (lead == 0xC2 && byte(at + 1) < 0xA0) return 0;
    if (lead == 0xE0 && byte(at + 1) < 0xA0) return 0;
    // For example, ED A0 would start a surrogate in U+D800 to U+DFFF, and F4 90 would start a
    // value past U+10FFFF.
    if (lead == 0xED && byte(at + 1) > 0x9F) return 0;
    if (lead == 0xF0 && byte(at + 1) < 0x90) return 0;
    if (lead == 0xF4 && byte(at + 1) > 0x8F) return 0;
    return length;
}
}  // namespace

namespace {
std::string escaped(const std::string& text, bool keepLineEnds) {
    static const char* const kHex = "0123456789abcdef";
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Printable ASCII passes; a newline passes only in terminalLines mode, so tab and carriage
        // return are escaped in both modes.
        if ((c == '\n' && keepLineEnds) || (c >= 0x20 && c < 0x7F)) {
            safe += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = c >= 0x80 ? utf8SequenceAt(text, i) : 0; length > 0) {
            safe.append(text, i, length);
            i += length;
        } else {
            // Each rejected byte is escaped on its own and the scan resumes at the next byte; for
            // example, ESC becomes \x1b and a stray 0xFF becomes \xff.
            safe += "\\x";
            safe += kHex[c >> 4];
            safe += kHex[c & 15];
            ++i;
        }
    }
    return safe;
}

}  // namespace

std::string terminalText(const std::string& text) { return escaped(text, false); }
std::string terminalLines(const std::string& text) { return escaped(text, true); }

std::optional<long> parseWholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // errno is cleared first because strtol sets it only on a range error, so a value beyond the
    // range of long fails.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol accepts leading blanks and a sign; the blank check rejects " 5", the end check
    // rejects "5x" and a sign on its own, and "+5" and "-5" are accepted.
    if (errno != 0 || end != text.c_str() + text.size() || text.find_first_of(" \t") != std::string::npos)
        return std::nullopt;
    return value;
}

}  // namespace korvelin::cli
