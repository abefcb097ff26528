/*
 * Non-virtual list-box helpers of Controls, built only on its virtual calls.
 */
#include "ui/dialog.h"

namespace korvelin::ui {

void Controls::addLines(int id, const std::vector<std::string>& lines) {
    std::vector<ListLine> plain;
    plain.reserve(lines.size());
    for (const std::string& line : lines) plain.push_back({line, std::nullopt});
    addLinesWithData(id, std::move(plain));
}

// No selection gives nullopt; otherwise the result is whatever the line carries, which may be
// none.
std::optional<std::size_t> Controls::selectedData(int id) const {
    const std::optional<std::size_t> line = selectedIndex(id);
    return line ? lineData(id, *line) : std::nullopt;
}

// A linear scan in line order; lines without data never match.
std::optional<std::size_t> Controls::findData(int id, std::size_t data) const {
    const std::size_t count = lineCount(id);
    for (std::size_t n = 0; n < count; ++n)
        if (lineData(id, n) == data) return n;
    return std::nullopt;
}

}  // namespace korvelin::ui
