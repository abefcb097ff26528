// The map window on the Qt backend, headless: it opens, paints, takes a click and prints
// to a PDF file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QTimer>
#include <fstream>
#include <iterator>

#include "dialogs/map/map_window.h"
#include "map_fixture.h"
#include "storage/record_file.h"
#include "support/qt_application.h"
#include "support/records.h"
#include "ui/qt/qt_toolkit.h"
#include "ui/qt/qt_window.h"

namespace korvelin {
namespace {

using test::navaid;
using test::routePoint;

TEST(MapOnQt, OpensPaintsSwitchesAPointAndPrintsToPdf) {
    // The Qt application object is set up before any window is built, since Qt widgets need one to
    // exist first.
    test::qtApplication();
    test::TempDir home;
    const NavaidRecord dep = navaid("DEP", "DEPARTURE", "CA", "A", 40, 0, 75, 0);
    const NavaidRecord vor = navaid("VOR", "VICTOR", "CA", "V", 40, 30, 74, 0);
    const NavaidRecord dest = navaid("DST", "DESTINATION", "NV", "*", 41, 0, 73, 0);
    // All three points are kept route points, so the VOR at index 1 is an intermediate point that
    // a left click can switch.
    test::writeMapHome(home, {dep, vor, dest}, {routePoint(dep), routePoint(vor), routePoint(dest)});

    ui::qt::QtToolkit toolkit;
    const std::string homeDirectory = home.path();
    LoadedNavaids loaded;
    NavaidState navaids;
    AircraftState aircraft;
    FlightPlan plan;
    FlightPlanMenuState planMenu;
    MapWindow map(toolkit, ui::Owner(), {800, 600},
                  MapContext{homeDirectory, loaded, navaids, aircraft, plan, planMenu, {}});
    ASSERT_TRUE(map.open());
    auto& host = dynamic_cast<ui::qt::QtWindowHost&>(map.host());
    // Pending events are run once so the window is shown and painted before its title and pixels
    // are read.
    QApplication::processEvents();
    EXPECT_EQ(host.windowTitle().toStdString(), "ROUTE SELECTION");

    // The ring of the VOR is painted in green on the window's image.
    const PixelPoint vorAt = *map.projection().screen[1];
    const QImage& image = host.clientArea().backing();
    EXPECT_EQ(image.pixelColor(vorAt.x + kRingRadius, vorAt.y), QColor(0, 190, 0));

    QWidget* viewport = host.clientArea().viewport();
    const QPointF local(vorAt.x, vorAt.y);
    // The press lands on the VOR's own centre in viewport coordinates, and the global position is
    // mapped from that same point.
    QMouseEvent press(QEvent::MouseButtonPress, local, viewport->mapToGlobal(local), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    // A left click on a kept intermediate point writes that record back to ROUTE.DAT with Waypoint
    // set to 0.
    EXPECT_EQ(readAllRecords<RouteRecord>(home.file("ROUTE.DAT"))[1].Waypoint, 0);

    // The PDF part runs only where Qt lists no printer at all.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
    const QString file = QString::fromStdString(home.file("map.pdf"));
    QTimer answer;
    // command(kPrint) does not return while the file dialog is modal, so this timer answers it
    // from inside that loop: it stops first so it fires only once, then picks the PDF path and
    // queues accept so that accept runs after the lambda returns.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            answer.stop();
            dialog->selectFile(file);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    answer.start(10);
    map.command(map_ids::kPrint);
    std::ifstream in(home.file("map.pdf"), std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), {});
    // Each page object is counted: every "/Type /Page" match except the 12-character "/Type
    // /Pages" of the page tree.
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    EXPECT_EQ(pages, 1);
}

}  // namespace
}  // namespace korvelin
