#pragma once
// Top-level and popup windows: a menu bar of command ids, painting, size changes and
// mouse presses. The logic of a window is a Window; the toolkit hosts it in a
// WindowHost, which keeps a backing image of the client area so that drawing outside a
// paint request lands on the window as well.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/canvas.h"
#include "ui/owner.h"

namespace korvelin::ui {

struct MenuItem {
    std::string text;             // '&' marks the mnemonic
    int id = 0;                   // the command; 0 for a popup
    std::vector<MenuItem> items;  // the items of a popup
    bool enabled = true;
    bool rightAligned = false;  // a menu bar item placed at the right end
};

// A popup of the menu bar.
MenuItem popup(std::string text, std::vector<MenuItem> items);
// A command, in a popup or on the menu bar itself.
MenuItem command(std::string text, int id, bool enabled = true);

enum class MouseButton { Left, Right };

// The logic of a window. Every call comes from the toolkit's event loop.
class Window {
public:
    virtual ~Window() = default;

    // Draws the client area (also to rebuild it after a size change); the canvas
    // origin is moved by the scroll position.
    virtual void paint(Canvas& canvas) { (void)canvas; }
    // The client area is now `client` pixels large.
    virtual void sized(Size client) { (void)client; }
    virtual void command(int id) { (void)id; }
    // A mouse button went down at `at`, in client pixels.
    virtual void mouseDown(MouseButton button, Point at) {
        (void)button;
        (void)at;
    }
    // The window is about to close; false keeps it open.
    virtual bool canClose() { return true; }
    // The window has closed; nothing is called after this.
    virtual void closed() {}
};

struct WindowOptions {
    std::string title;
    std::vector<MenuItem> menu;
    Owner owner;  // none for a top-level window; the owning window for a popup
    bool popup = false;
    bool maximised = false;
    bool scrollable = false;  // scroll bars moving the drawing origin pixel by pixel
    Rgb background = kWhite;
    Size initialSize{640, 480};
};

// A live window. Its owner keeps it for as long as the window may be shown.
class WindowHost {
public:
    virtual ~WindowHost() = default;

    virtual void show() = 0;
    // Asks the window to close (Window::canClose decides).
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void focus() = 0;
    // Outer position and size on the screen.
    virtual void place(Point topLeft, Size size) = 0;
    virtual Size clientSize() const = 0;

    // Repaints the whole client area through Window::paint.
    virtual void invalidate() = 0;
    // A canvas for drawing outside a paint request; the drawing shows at once.
    virtual std::unique_ptr<Canvas> canvas() = 0;

    virtual void enableCommand(int id, bool enabled) = 0;
    // One line (Windows-1252) in the window's status bar, until the next one.
    virtual void setStatusText(std::string_view text) = 0;

    // The largest scroll positions; a range of zero or below turns that scroll bar off.
    virtual void setScrollRanges(int horizontal, int vertical) = 0;
    virtual void setScrollPosition(Point position) = 0;
    virtual Point scrollPosition() const = 0;

    virtual void captureMouse(bool captured) = 0;

    // This window as owner of dialogs, message boxes and popups.
    virtual Owner owner() const = 0;
};

}  // namespace korvelin::ui
