#pragma once
// The order of a sorted list box: letters compare without regard to case, ties by bytes.

#include <string_view>

namespace korvelin::ui {

bool listOrderLess(std::string_view a, std::string_view b);

}  // namespace korvelin::ui
