// Aircraft file, setup file and route files in a temporary home directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "storage/aircraft_file.h"
#include "storage/io_error.h"
#include "storage/route_files.h"
#include "storage/setup_file.h"
#include "support/records.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using test::TempDir;

AircraftRecord aircraft(const std::string& n, const std::string& type, const std::string& cruise) {
    AircraftRecord r{};
    r.nNumber = n;
    r.type = type;
    r.ias[1] = cruise;
    return r;
}

// The file is created empty beforehand, so append, count and read here all work on an existing
// file, and indexes passed to read and replace are zero-based.
TEST(AircraftFile, AppendReadReplaceCount) {
    TempDir dir;
    dir.writeBytes("AIRCRAFT.DAT", {});  // any spelling of the name is the file
    AircraftFile file(dir.path());
    file.append(aircraft("N1", "ONE", "100"));
    file.append(aircraft("N2", "TWO", "110"));
    file.append(aircraft("N3", "THREE", "120"));
    EXPECT_EQ(file.count(), 3u);
    // Index 2 is the third record appended; the list line puts the N-number in a five-character
    // column, so "N3" is followed by three blanks before the type.
    EXPECT_EQ(aircraftListLine(file.read(2)), "N3   THREE");
    file.replace(1, aircraft("N2", "TWO B", "115"));
    EXPECT_EQ(file.read(1).type.text(), "TWO B");
    EXPECT_EQ(file.count(), 3u);
    // Index 3 equals the count, one past the last record, so read throws rather than returning an
    // empty record.
    EXPECT_THROW(file.read(3), IoError);
}

TEST(AircraftFile, MissingFileIsAnIoError) {
    TempDir dir;
    try {
        AircraftFile(dir.path()).count();
        FAIL();
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), 2);
    }
}

TEST(SetupFile, WriteReadAndLongFile) {
    TempDir dir;
    EXPECT_FALSE(setupExists(dir.path()));
    EXPECT_THROW(readSetup(dir.path()), IoError);
    SetupRecord setup{};
    // Sixty characters go in, but the read-back below keeps only the first 50, so the field is cut
    // on write.
    setup.savedDirectory = std::string(60, 'd');
    setup.pilotName = "AMELIA";
    setup.distanceUnit.set(2);
    setup.fuelUnit.set(3);
    writeSetup(dir.path(), setup);
    EXPECT_TRUE(setupExists(dir.path()));
    EXPECT_TRUE(dir.exists("Setup.Dat"));
    const SetupRecord back = readSetup(dir.path());
    EXPECT_EQ(back.savedDirectory.text(), std::string(50, 'd'));
    EXPECT_EQ(back.pilotName.text(), "AMELIA");
    EXPECT_EQ(back.distanceUnit.get(), 2);

    // Padding the file to 100 bytes with 0xAA does not disturb the read, and the following write
    // leaves exactly 77 bytes, so writeSetup replaces the file whole instead of overwriting its
    // start.
    auto bytes = dir.readBytes("Setup.Dat");
    bytes.resize(100, 0xAA);
    dir.writeBytes("Setup.Dat", bytes);
    EXPECT_EQ(readSetup(dir.path()).pilotName.text(), "AMELIA");
    writeSetup(dir.path(), back);
    EXPECT_EQ(dir.readBytes("Setup.Dat").size(), 77u);
}

// Each record is a waypoint carrying only its key; every other field stays zero.
std::vector<RouteRecord> route(const std::vector<std::string>& keys) {
    std::vector<RouteRecord> records;
    for (const auto& key : keys) {
        RouteRecord r{};
        r.Key = key;
        r.Waypoint = 1;
        records.push_back(r);
    }
    return records;
}

TEST(WorkingRoute, Operations) {
    TempDir dir;
    WorkingRoute working(dir.path());
    working.create();
    for (const auto& r : route({"ABCALPHANV", "XYZZULUCA"})) working.append(r);
    EXPECT_EQ(working.count(), 2u);
    RouteRecord second = working.read(1);
    second.Waypoint = 0;
    working.write(1, second);
    EXPECT_EQ(working.readAll()[1].Waypoint, 0);
    working.remove();
    EXPECT_FALSE(working.exists());
    working.remove();  // nothing to delete: no error
}

TEST(SavedRoutes, NumberingSaveLoadAndRenumbering) {
    TempDir dir;
    WorkingRoute working(dir.path());
    working.create();
    for (const auto& r : route({"ABCALPHANV", "MIDMIDDLENV", "XYZZULUCA"})) working.append(r);
    SavedRoutes saved(dir.path());
    // The saved name is the first three characters of the first key, a 2, the first three of the
    // last key, then the lowest digit not yet used, starting at 1.
    EXPECT_EQ(saved.save(working), "ABC2XYZ1.RTE");
    EXPECT_EQ(saved.save(working), "ABC2XYZ2.RTE");
    EXPECT_EQ(saved.save(working), "ABC2XYZ3.RTE");
    EXPECT_EQ(dir.readBytes("ABC2XYZ1.RTE"), dir.readBytes("ROUTE.DAT"));
    // Mark number 3 so the renumbering can be followed.
    working.write(0, route({"ABCOTHERNV"})[0]);
    std::filesystem::remove(dir.file("ABC2XYZ3.RTE"));
    EXPECT_EQ(saved.save(working), "ABC2XYZ3.RTE");

    // Removing number 2 renumbers the later file down, so the old number 3, with the changed first
    // record, is now listed and loaded as number 2.
    saved.remove("ABC2XYZ2.RTE");
    EXPECT_EQ(saved.list(), (std::vector<std::string>{"ABC2XYZ1.RTE", "ABC2XYZ2.RTE"}));
    saved.load("ABC2XYZ2.RTE", working);
    EXPECT_EQ(working.read(0).Key.text(), "ABCOTHERNV");
    EXPECT_EQ(working.count(), 3u);
}

TEST(SavedRoutes, TenthSaveFindsNoFreeDigitAndShortIdentsUseTheName) {
    TempDir dir;
    WorkingRoute working(dir.path());
    working.create();
    for (const auto& r : route({"ABCALPHANV", "XYZZULUCA"})) working.append(r);
    SavedRoutes saved(dir.path());
    // Only the digits 1 to 9 exist, so the tenth save finds none free and returns an empty result.
    for (int i = 1; i <= 9; ++i) ASSERT_TRUE(saved.save(working));
    EXPECT_FALSE(saved.save(working));
    EXPECT_EQ(saved.list().size(), 9u);

    const auto shortIdent = test::routePoint(test::navaid("XY", "ZEBRA", "TX", "V", 0, 0, 0, 0));
    // The stem takes the first three characters of the key, so a two-letter identifier borrows the
    // first letter of the name; a slash becomes an underscore.
    EXPECT_EQ(routeStem({shortIdent, shortIdent}), "XYZ2XYZ");
    EXPECT_EQ(routeStem(route({"../ETC", "A/B"})), ".._2A_B");
}

}  // namespace
}  // namespace korvelin
