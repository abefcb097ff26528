#include <gtest/gtest.h>

#include "storage/navaid_database.h"
#include "support/records.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using test::navaid;
using test::TempDir;

TEST(NavaidLine, BuildsAndTakesApart) {
    const struct {
        const char* ident;
        const char* name;
        const char* state;
        const char* type;
        const char* line;
        const char* identPart;
        const char* namePart;
    } cases[] = {
        {"ABC", "SPRING VALLEY", "NV", "A", "ABC  SPRING VALLEY, NV  Airport Only", "ABC", "SPRING VALLEY"},
        // A short identifier is padded with blanks: the name keeps its first letter.
        {"XY", "ZEBRA", "TX", "V", "XY   ZEBRA, TX  VOR Only", "XY ", "ZEBRA"},
        {"Q1", "PORT", "ON", "*", "Q1   PORT, ON  VOR/NDB and Airport", "Q1 ", "PORT"},
        {"FD", "Brantford", "ON", "N", "FD   Brantford, ON  NDB Only", "FD ", "Brantford"},
        {"K", "KILO", "ME", "A", "K    KILO, ME  Airport Only", "K  ", "KILO"},
        {"NDB", "NORTH", "ME", "N", "NDB  NORTH, ME  NDB Only", "NDB", "NORTH"},
    };
    for (const auto& c : cases) {
        const NavaidRecord r = navaid(c.ident, c.name, c.state, c.type, 40, 0, 75, 0);
        const std::string line = navaidLine(r);
        EXPECT_EQ(line, c.line);
        const NavaidLineParts parts = splitNavaidLine(line);
        EXPECT_EQ(parts.ident, c.identPart);
        EXPECT_EQ(parts.name, c.namePart);
        EXPECT_EQ(parts.state, c.state);
        EXPECT_EQ(parts.key(), navaidKey(r)) << c.line;
    }
}

TEST(NavaidKeys, BlanksRemovedCaseKept) {
    const auto a = navaid("AB", "SPRING VALLEY", "NV", "V", 0, 0, 0, 0);
    const auto b = navaid("A B", "SPRINGVAL LEY ", "NV", "A", 0, 0, 0, 0);
    EXPECT_EQ(navaidKey(a), "ABSPRINGVALLEYNV");
    EXPECT_EQ(navaidKey(a), navaidKey(b));
    EXPECT_NE(navaidKey(navaid("ab", "SPRING VALLEY", "NV", "V", 0, 0, 0, 0)), navaidKey(a));
    EXPECT_EQ(updateKey(navaid("ab ", "X", "nv", "v", 0, 0, 0, 0)), "AB NVV");
}

TEST(NavaidRecordType, StarCarriesShortDescription) {
    const auto r = navaid("ABC", "X", "NV", "*", 0, 0, 0, 0);
    EXPECT_EQ(r.TypeText.text(), "VOR/NDB an");
}

TEST(NavaidDatabase, EmptyDatabaseFindsNothing) {
    TempDir dir;
    NavaidDatabase db(dir.path());
    db.createMissingFiles();
    EXPECT_EQ(dir.entries().size(), 36u);
    EXPECT_FALSE(dir.exists(":.IDX"));
    EXPECT_TRUE(db.findByIdent("ABC").empty());
    EXPECT_FALSE(db.findByKey("ABCX").has_value());
    EXPECT_TRUE(db.scan('%').empty());  // a non-standard letter with no file
}

TEST(NavaidDatabase, AppendFindReplaceRemove) {
    TempDir dir;
    NavaidDatabase db(dir.path());
    db.createMissingFiles();
    const auto vor = navaid("ABC", "ALPHA", "NV", "V", 40, 0, 75, 0);
    const auto apt = navaid("abc", "ABEL", "CA", "A", 41, 0, 76, 0);
    const auto other = navaid("AXE", "AXE FIELD", "CA", "A", 41, 0, 76, 0);
    db.append(vor);
    db.append(apt);  // lower-case first letter: the same file
    db.append(other);
    EXPECT_EQ(db.scan('A').size(), 3u);
    EXPECT_EQ(db.findByIdent("Abc").size(), 2u);

    auto found = db.findByKey("abcABELCA");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->index, 1u);
    NavaidRecord edited = found->record;
    edited.Elevation = "1234";
    db.replace('A', found->index, edited);
    EXPECT_EQ(db.findByKey("abcABELCA")->record.Elevation.text(), "1234");

    EXPECT_TRUE(db.remove("ABCALPHANV"));
    const auto left = db.scan('A');
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(navaidKey(left[0]), "abcABELCA");
    EXPECT_EQ(navaidKey(left[1]), "AXEAXEFIELDCA");
    EXPECT_FALSE(db.remove("ABCALPHANV"));
}

TEST(NavaidDatabase, UnsafeFirstCharacterStaysInTheDirectory) {
    TempDir dir;
    NavaidDatabase db(dir.path());
    db.append(navaid("/X", "SLASH", "NV", "V", 40, 0, 75, 0));
    db.append(navaid(".", "DOT", "NV", "V", 40, 0, 75, 0));
    EXPECT_TRUE(dir.exists("_.IDX"));
    EXPECT_EQ(db.findByIdent("/X").size(), 1u);
    EXPECT_EQ(db.findByIdent(".").size(), 1u);
    EXPECT_EQ(navaidFileName('9'), "9.IDX");
    EXPECT_EQ(navaidFileName('q'), "Q.IDX");
}

}  // namespace
}  // namespace korvelin
