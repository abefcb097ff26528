/*
 * Builds MenuItem values. popup() leaves the id at 0, which is what marks an item as a popup.
 */
#include "ui/window.h"

#include <utility>

namespace korvelin::ui {

MenuItem popup(std::string text, std::vector<MenuItem> items) {
    MenuItem item;
    item.text = std::move(text);
    item.items = std::move(items);
    return item;
}

MenuItem command(std::string text, int id, bool enabled) {
    MenuItem item;
    item.text = std::move(text);
    item.id = id;
    item.enabled = enabled;
    return item;
}

}  // namespace korvelin::ui
