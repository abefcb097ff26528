// New Route on the Qt backend, headless: the whole chain of dialogs, driven through
// their controls, ends with the working route written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>

#include "dialogs/route/new_route.h"
#include "route_fixture.h"
#include "storage/route_files.h"
#include "support/qt_application.h"
#include "support/records.h"
#include "ui/qt/qt_dialog.h"
#include "ui/qt/qt_toolkit.h"

namespace korvelin {
namespace {

using ui::qt::QtDialog;

// Plays one step per dialog as each comes up: the step for the dialog of that caption,
// then a press of one of its buttons (deferred, since a press may open the next dialog).
class DialogDriver {
public:
    // One expected dialog: its caption, an optional action on its controls, and the control id of
    // the button pressed afterwards.
    struct Step {
        std::string caption;
        std::function<void(QtDialog&)> fill;
        int press;
    };

    explicit DialogDriver(std::deque<Step> steps) : steps_(std::move(steps)) {
        // Polling every 10 ms lets the driver act while each modal dialog runs its own event loop.
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }
    bool done() const { return steps_.empty(); }
    std::vector<std::string> seen;

private:
    void poll() {
        auto* dialog = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
        // last_ keeps a dialog from being played twice while its deferred click is still pending.
        if (!dialog || steps_.empty() || dialog == last_) return;
        const Step step = steps_.front();
        // A dialog of another caption is left to wait, so steps run strictly in order; a caption
        // may recur, as NEW ROUTE does three times.
        if (dialog->windowTitle().toStdString() != step.caption) return;
        steps_.pop_front();
        seen.push_back(step.caption);
        last_ = dialog;
        if (step.fill) step.fill(*dialog);
        auto* button = qobject_cast<QPushButton*>(dialog->control(step.press));
        ASSERT_NE(button, nullptr) << step.caption;
        // The click waits for the event loop, since it may open the next modal dialog; last_ is
        // cleared just before it, so whatever dialog follows can be matched.
        QTimer::singleShot(0, button, [button, this] {
            last_ = nullptr;
            button->click();
        });
    }

    std::deque<Step> steps_;
    QTimer timer_;
    QtDialog* last_ = nullptr;
};

TEST(NewRouteOnQt, TheChainOfDialogsWritesTheWorkingRoute) {
    test::qtApplication();
    test::TempDir home;
    const NavaidRecord from = test::navaid("FFF", "FROM", "NV", "A", 40, 0, 100, 0);
    const NavaidRecord to = test::navaid("TTT", "TO", "NV", "A", 41, 0, 100, 0);
    test::writeNavaids(home, {from, to, test::navaid("BBB", "BETWEEN", "NV", "V", 40, 30, 100, 0)});
    test::writeAircraft(home, {test::aircraft("N111", "CESSNA 152", "100")});

    // Makes a step action that types an identifier into the ID ENTRY field.
    const auto ident = [](const char* id) { return [id](QtDialog& d) { d.setText(350, id); }; };
    // Departure and destination are entered by identifier and the destination line is checked. OK
    // then opens NAVAID SEARCH, which shows the departure, and its Search finishes; BBB ends up on
    // the route as a point that is not a waypoint.
    DialogDriver driver({
        {"AIRCRAFT SELECT", [](QtDialog& d) { d.select(405, 0); }, ui::kOk},
        {"NEW ROUTE", nullptr, new_route_ids::kById},
        {"ID ENTRY", ident("fff"), ui::kOk},
        {"NEW ROUTE", nullptr, new_route_ids::kById},
        {"ID ENTRY", ident("ttt"), ui::kOk},
        {"NEW ROUTE", [](QtDialog& d) { EXPECT_EQ(d.text(126, ui::kWhole), "TTT  TO, NV  Airport Only"); },
         ui::kOk},
        {"NAVAID SEARCH",
         [](QtDialog& d) { EXPECT_EQ(d.text(901, ui::kWhole), "FFF  FROM, NV  Airport Only"); },
         new_route_ids::kSearch},
    });
    ui::qt::QtToolkit toolkit;
    AircraftState aircraft;
    NavaidState navaid;
    RouteRequest request;
    LoadedNavaids navaids;
    int maps = 0;
    EXPECT_TRUE(runNewRoute(toolkit, ui::Owner(), {home.path(), aircraft, navaid, request, navaids},
                            [&maps] { ++maps; }));
    // seen counts the steps played, to show where the chain stopped.
    EXPECT_TRUE(driver.done()) << driver.seen.size() << " dialogs played";
    EXPECT_EQ(maps, 1);
    EXPECT_EQ(
        test::describe(WorkingRoute(home.path()).readAll()),
        (std::vector<std::string>{"FFFFROMNV 1 0 0 A", "BBBBETWEENNV 0 360 30 V", "TTTTONV 1 360 60 A"}));
}

}  // namespace
}  // namespace korvelin
