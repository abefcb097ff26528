#pragma once
// NavaidEntryTexts: the 39 pending texts of the navaid entry dialogs, numbered from 1.
// They live as long as the program; start-up empties them.

#include <array>
#include <string>

namespace korvelin {

class NavaidEntryTexts {
public:
    static constexpr int kCount = 39;
    std::string& operator[](int n) { return texts_.at(static_cast<std::size_t>(n - 1)); }
    const std::string& operator[](int n) const { return texts_.at(static_cast<std::size_t>(n - 1)); }
    void clear() { texts_.fill({}); }
    bool empty() const {
        for (const std::string& text : texts_)
            if (!text.empty()) return false;
        return true;
    }

private:
    std::array<std::string, kCount> texts_;
};

}  // namespace korvelin
