/*
 * Checks the letter-file navaid database: the list line and keys built from a record, creation of
 * the empty files, and records appended, found, replaced and removed through a snapshot as direct
 * file scans then read them. Records come from test::navaid and files live in a temporary
 * directory per test. Each file holds the navaids whose identifier starts with its letter, a
 * lower-case letter sharing the upper-case file and other characters sharing "_.IDX".
 */
#include <gtest/gtest.h>

#include "storage/navaid_database.h"
#include "storage/navaid_snapshot.h"
#include "support/records.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using test::navaid;
using test::TempDir;

// Each line is the identifier padded to three, two blanks, "NAME, STATE", two blanks and the type
// description; a five-letter column keeps names aligned for one- to three-letter identifiers.
TEST(NavaidLine, Builds) {
    const struct {
        const char* ident;
        const char* name;
        const char* state;
        const char* type;
        const char* line;
    } cases[] = {
        {"ABC", "SPRING VALLEY", "NV", "A", "ABC  SPRING VALLEY, NV  Airport Only"},
        // A short identifier is padded with blanks: the name keeps its first letter.
        {"XY", "ZEBRA", "TX", "V", "XY   ZEBRA, TX  VOR Only"},
        {"Q1", "PORT", "ON", "*", "Q1   PORT, ON  VOR/NDB and Airport"},
        {"FD", "Brantford", "ON", "N", "FD   Brantford, ON  NDB Only"},
        {"K", "KILO", "ME", "A", "K    KILO, ME  Airport Only"},
        {"NDB", "NORTH", "ME", "N", "NDB  NORTH, ME  NDB Only"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(navaidLine(navaid(c.ident, c.name, c.state, c.type, 40, 0, 75, 0)), c.line);
}

TEST(NavaidKeys, BlanksRemovedCaseKept) {
    const auto a = navaid("AB", "SPRING VALLEY", "NV", "V", 0, 0, 0, 0);
    const auto b = navaid("A B", "SPRINGVAL LEY ", "NV", "A", 0, 0, 0, 0);
    // Blanks are dropped from identifier and name, so "A B" plus "SPRINGVAL LEY " gives the same
    // key as "AB" plus "SPRING VALLEY".
    EXPECT_EQ(navaidKey(a), "ABSPRINGVALLEYNV");
    EXPECT_EQ(navaidKey(a), navaidKey(b));
    // Case is kept, so "ab" and "AB" give different keys.
    EXPECT_NE(navaidKey(navaid("ab", "SPRING VALLEY", "NV", "V", 0, 0, 0, 0)), navaidKey(a));
    // The update key upper-cases and joins identifier (with its blank), state and type letter,
    // without the name: "ab " "nv" "v" gives "AB NVV".
    EXPECT_EQ(updateKey(navaid("ab ", "X", "nv", "v", 0, 0, 0, 0)), "AB NVV");
}

TEST(NavaidRecordType, StarCarriesShortDescription) {
    const auto r = navaid("ABC", "X", "NV", "*", 0, 0, 0, 0);
    // The stored type text is the description cut to the field: "VOR/NDB an".
    EXPECT_EQ(r.TypeText.text(), "VOR/NDB an");
}

TEST(NavaidDatabase, EmptyDatabaseFindsNothing) {
    TempDir dir;
    NavaidDatabase db(dir.path());
    db.createMissingFiles();
    // createMissingFiles makes 36 files, and no ":.IDX" among them.
    EXPECT_EQ(dir.entries().size(), 36u);
    EXPECT_FALSE(dir.exists(":.IDX"));
    const NavaidSnapshot navaids = NavaidSnapshot::load(dir.path());
    EXPECT_TRUE(navaids.findByIdent("ABC").empty());
    EXPECT_FALSE(navaids.findByKey("ABCX").has_value());
    // Scanning a letter with no file gives no records rather than an error.
    EXPECT_TRUE(db.scan('%').empty());  // a non-standard letter with no file
}

// Writes through the snapshot land in the letter files as a scan reads them.
TEST(NavaidDatabase, AppendFindReplaceRemove) {
    TempDir dir;
    const NavaidDatabase db(dir.path());
    db.createMissingFiles();
    NavaidSnapshot navaids = NavaidSnapshot::load(dir.path());
    const auto vor = navaid("ABC", "ALPHA", "NV", "V", 40, 0, 75, 0);
    const auto apt = navaid("abc", "ABEL", "CA", "A", 41, 0, 76, 0);
    const auto other = navaid("AXE", "AXE FIELD", "CA", "A", 41, 0, 76, 0);
    navaids.append(vor);
    navaids.append(apt);  // lower-case first letter: the same file
    navaids.append(other);
    // All three land in A.IDX, the lower-case "abc" too.
    EXPECT_EQ(db.scan('A').size(), 3u);
    // Identifier lookup ignores case, so "Abc" finds both "ABC" and "abc".
    EXPECT_EQ(navaids.findByIdent("Abc").size(), 2u);

    auto found = navaids.findByKey("abcABELCA");
    ASSERT_TRUE(found);
    // Records are referred to by file letter and index: "abc" was appended second, at index 1.
    EXPECT_EQ(found->ref, (NavaidRef{'A', 1}));
    NavaidRecord edited = navaids.record(found->ref);
    edited.Elevation = "1234";
    navaids.replace(found->ref, edited);
    EXPECT_EQ(db.scan('A')[1].Elevation.text(), "1234");

    // Removing index 0 shifts the later records down, so the two left are read at indexes 0 and 1.
    navaids.remove(navaids.findByKey("ABCALPHANV")->ref);
    const auto left = db.scan('A');
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(navaidKey(left[0]), "abcABELCA");
    EXPECT_EQ(navaidKey(left[1]), "AXEAXEFIELDCA");
    EXPECT_FALSE(navaids.findByKey("ABCALPHANV"));
}

TEST(NavaidDatabase, UnsafeFirstCharacterStaysInTheDirectory) {
    TempDir dir;
    NavaidSnapshot navaids = NavaidSnapshot::load(dir.path());
    navaids.append(navaid("/X", "SLASH", "NV", "V", 40, 0, 75, 0));
    navaids.append(navaid(".", "DOT", "NV", "V", 40, 0, 75, 0));
    EXPECT_TRUE(dir.exists("_.IDX"));
    // "/" and "." both go to "_.IDX", so a scan of '/' reads both records.
    EXPECT_EQ(NavaidDatabase(dir.path()).scan('/').size(), 2u);
    EXPECT_EQ(navaids.findByIdent("/X").size(), 1u);
    EXPECT_EQ(navaids.findByIdent(".").size(), 1u);
    EXPECT_EQ(navaidFileName('9'), "9.IDX");
    // File names use the upper-case letter, and digits name their own files.
    EXPECT_EQ(navaidFileName('q'), "Q.IDX");
}

}  // namespace
}  // namespace korvelin
