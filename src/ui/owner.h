#pragma once
// The owner of a dialog, message box or popup window: a window or a dialog of the
// toolkit, or none (the desktop). Only the toolkit that made it looks inside.

namespace korvelin::ui {

class Owner {
public:
    Owner() = default;
    explicit Owner(void* native) : native_(native) {}
    void* native() const { return native_; }

private:
    void* native_ = nullptr;
};

}  // namespace korvelin::ui
