// The table of airport codes beside the letter files: its text form, lookups both ways
// and how a merge carries it over.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "storage/airport_codes.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

void writeText(const test::TempDir& dir, const std::string& name, const std::string& text) {
    dir.writeBytes(name, std::vector<unsigned char>(text.begin(), text.end()));
}

TEST(AirportCodes, ReadsTabSeparatedLinesAndPassesOverTheRest) {
    const AirportCodes codes = AirportCodes::parse(
        "# a comment\n"
        "SFO\tCA\tKSFO\n"
        "anc\tak\tPANC\r\n"  // any letter case, Windows line ends
        "1N7\tNJ\t1N7\n"
        "\n"
        "BAD LINE\n"
        "X\tY\n"
        "A\tB\tC\tD\n"
        "EMP\tTY\t\n"
        "ZTB\tQC\tZTB");  // no line end at the end
    EXPECT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes.codeOf("SFO", "CA"), "KSFO");
    EXPECT_EQ(codes.codeOf("ANC", "AK"), "PANC");
    EXPECT_EQ(codes.codeOf("anc", "Ak"), "PANC");
    EXPECT_EQ(codes.codeOf("ANC", "HI"), std::nullopt);
    EXPECT_EQ(codes.codeOf("ZTB", "QC"), "ZTB");
    ASSERT_EQ(codes.airportsWithCode("panc").size(), 1u);
    EXPECT_EQ(codes.airportsWithCode("PANC")[0].ident, "anc");
    EXPECT_TRUE(codes.airportsWithCode("KANC").empty());
    // Its text reads back the same.
    EXPECT_EQ(AirportCodes::parse(codes.text()), codes);
}

// Only codes a simulator file can hold are read: 1 to 7 printable characters, no blank
// within. Each other line is skipped and counted; the warning names the first lines.
TEST(AirportCodes, CodesThatNoSimulatorFileCanHoldAreSkippedAndCounted) {
    const struct {
        const char* name;
        std::string code;
    } rows[] = {
        {"carriage return within", "KS\rFO"}, {"NUL", std::string("KS\0FO", 5)}, {"vertical tab", "KS\vFO"},
        {"blank within", "KS FO"},           {"eight characters", "KSFOKSFO"},   {"100,000 characters", std::string(100000, 'K')},
        {"not ASCII", "KS\xC9O"},            {"empty", ""},                      {"DEL", "KS\x7F"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const AirportCodes codes = AirportCodes::parse("# head\nANC\tAK\tPANC\nSFO\tCA\t" + row.code + "\n");
        EXPECT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes.codeOf("SFO", "CA"), std::nullopt);
        EXPECT_EQ(codes.skippedLines().count, 1u);
        EXPECT_EQ(codes.skippedWarning(),
                  "SIMCODES.TAB: line 3 skipped: a line is IDENT<TAB>STATE<TAB>CODE with a code of 1 to 7 printable "
                  "characters without blanks");
    }
    AirportCodes set;
    set.set("SFO", "CA", "KS\rFO");
    EXPECT_TRUE(set.empty());
    EXPECT_TRUE(isSimulatorCode("KSFO1N7"));
    EXPECT_TRUE(isSimulatorCode("!~"));
    std::string many;
    for (int i = 0; i < 8; ++i) many += "BAD\n";
    EXPECT_EQ(AirportCodes::parse("SFO\tCA\tKSFO\n" + many).skippedWarning(),
              "SIMCODES.TAB: 8 lines skipped (lines 2, 3, 4, 5, 6, ...): a line is IDENT<TAB>STATE<TAB>CODE with a "
              "code of 1 to 7 printable characters without blanks");
    EXPECT_EQ(AirportCodes::parse("SFO\tCA\tKSFO\n# only\n\n").skippedWarning(), std::nullopt);
}

// Order and replacement as the file says: identifier and state order (upper-cased, byte
// by byte), the last line of an airport winning, and lookups by code in the order the
// airports were last set.
TEST(AirportCodes, OrderAndReplacementFollowTheLastLine) {
    const AirportCodes codes = AirportCodes::parse(
        "ABC\tZZ\tX1\nab\tZZ\tX1\nAB\x01\tZZ\tX2\nabc\tzz\tX3\nQRS\tAA\tx1\n");
    EXPECT_EQ(codes.text(),
              "# The code the simulators know each airport of this navaid database by, written by\n"
              "# korvelin-cli import ourairports: identifier, state, code (tab-separated).\n"
              "AB\x01\tZZ\tX2\nab\tZZ\tX1\nabc\tzz\tX3\nQRS\tAA\tx1\n");
    const std::vector<AirportCodeEntry> x1 = codes.airportsWithCode("X1");
    ASSERT_EQ(x1.size(), 2u);
    EXPECT_EQ(x1[0].ident, "ab");
    EXPECT_EQ(x1[1].ident, "QRS");
    EXPECT_EQ(codes.codeOf("ABC", "ZZ"), "X3");
    AirportCodes merged = codes;
    merged.mergeFrom(AirportCodes::parse("AB\tZZ\tX1\n"));
    EXPECT_EQ(merged.airportsWithCode("x1")[1].ident, "AB");  // set again last
    EXPECT_FALSE(merged == codes);
}

TEST(AirportCodes, ASecondCodeForOneAirportReplacesTheFirstBothWays) {
    AirportCodes codes;
    codes.set("PWK", "IL", "PWK");
    codes.set("PWK", "IL", "KPWK");
    EXPECT_EQ(codes.codeOf("PWK", "IL"), "KPWK");
    EXPECT_TRUE(codes.airportsWithCode("PWK").empty());
    EXPECT_EQ(codes.airportsWithCode("KPWK").size(), 1u);
}

TEST(AirportCodes, AMissingFileIsAnEmptyTable) {
    test::TempDir dir;
    EXPECT_TRUE(AirportCodes::load(dir.path()).empty());
    writeText(dir, "simcodes.tab", "SFO\tCA\tKSFO\n");  // file names ignore letter case
    EXPECT_EQ(AirportCodes::load(dir.path()).codeOf("SFO", "CA"), "KSFO");
}

TEST(AirportCodes, AMergeTakesTheNewDatabasesCodesAndKeepsTheRest) {
    test::TempDir current, fresh;
    // No table in the new database: the current one stays as it is (or absent).
    mergeAirportCodeFiles(current.path(), fresh.path());
    EXPECT_FALSE(current.exists("SIMCODES.TAB"));
    writeText(current, "SIMCODES.TAB", "SFO\tCA\tSFO\nMYO\tCA\tMYO1\n");
    writeText(fresh, "SIMCODES.TAB", "SFO\tCA\tKSFO\nANC\tAK\tPANC\n");
    mergeAirportCodeFiles(current.path(), fresh.path());
    const AirportCodes merged = AirportCodes::load(current.path());
    EXPECT_EQ(merged.codeOf("SFO", "CA"), "KSFO");  // the newer code
    EXPECT_EQ(merged.codeOf("ANC", "AK"), "PANC");  // an airport the merge brings
    EXPECT_EQ(merged.codeOf("MYO", "CA"), "MYO1");  // one only the current database has
    // Nothing new: the file is not written again (a write would replace its inode).
    struct stat before {}, after {};
    ASSERT_EQ(::stat(current.file("SIMCODES.TAB").c_str(), &before), 0);
    mergeAirportCodeFiles(current.path(), fresh.path());
    ASSERT_EQ(::stat(current.file("SIMCODES.TAB").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(AirportCodes::load(current.path()), merged);
}

}  // namespace
}  // namespace korvelin
