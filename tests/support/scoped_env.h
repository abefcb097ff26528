/*
 * Each set call records the variable's prior value, or its absence, before changing it, and the
 * destructor replays those records newest first. Setting one name twice therefore still ends with
 * the value it had before the first call.
 */
#pragma once
// Sets (or unsets, with nullptr) environment variables for one test and puts the old
// values back afterwards.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvelin::test {

class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) apply(it->first, it->second);
    }

    ScopedEnv& set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        // A variable that was unset is saved as nullopt, so the destructor unsets it again instead
        // of leaving an empty value behind.
        saved_.emplace_back(name, old == nullptr ? std::nullopt : std::optional<std::string>(old));
        apply(name, value == nullptr ? std::nullopt : std::optional<std::string>(value));
        return *this;
    }

private:
    static void apply(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace korvelin::test
