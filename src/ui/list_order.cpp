/*
 * Orders list box lines by comparing bytes with ASCII letters folded to capitals, then breaks ties
 * between strings equal under folding by their plain bytes.
 */
#include "ui/list_order.h"

#include <algorithm>

namespace korvelin::ui {

namespace {
unsigned char folded(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Only a to z change. Bytes compare unsigned, so bytes above 127 sort after ASCII.
    return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}
}  // namespace

bool listOrderLess(std::string_view a, std::string_view b) {
    const bool foldedLess = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return folded(x) < folded(y); });
    if (foldedLess) return true;
    const bool foldedGreater = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) { return folded(x) < folded(y); });
    // For "abc" against "ABC", neither folded comparison is true, so the bytes decide: 'A' (65) <
    // 'a' (97).
    return !foldedGreater && a < b;
}

}  // namespace korvelin::ui
