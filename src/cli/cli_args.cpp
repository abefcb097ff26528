#include "cli/cli_args.h"

#include <cerrno>
#include <cstdlib>

namespace korvelin::cli {

namespace {
// Options naming a directory: an empty one would make every path start at the root.
bool namesDirectory(const std::string& option) {
    return option == "--home" || option == "--out" || option.ends_with("-dir");
}
}  // namespace

Arguments::Arguments(const std::vector<std::string>& args, const std::set<std::string>& valued,
                     const std::set<std::string>& flags) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            positional_.push_back(arg);
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (valued.count(name)) {
            if (values_.count(name)) throw UsageError("option " + name + " given twice");
            if (!inlineValue && i + 1 >= args.size()) throw UsageError("option " + name + " needs a value");
            const std::string& value = inlineValue ? *inlineValue : args[++i];
            // "--home --aircraft 1" lacks the directory; it must not take "--aircraft" as one.
            if (value.rfind("--", 0) == 0)
                throw UsageError("option " + name + " needs a value, not '" + value + "'");
            if (value.empty() && namesDirectory(name))
                throw UsageError("option " + name + " needs a directory, not an empty text");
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
    const auto number = parseWholeNumber(text);
    if (!number || *number < min || *number > max)
        throw UsageError("option " + option + " wants a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not '" + text + "'");
    return *number;
}

std::optional<long> parseWholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || text.find_first_of(" \t") != std::string::npos)
        return std::nullopt;
    return value;
}

}  // namespace korvelin::cli
