/*
 * Checks parseCsv on whole CSV texts: quoted fields keep commas, doubled quotes and line breaks,
 * empty lines are skipped, and both line ends are accepted. Each row records the physical line it
 * starts on, and a malformed record is listed with its line and reason instead of becoming a row,
 * while reading goes on.
 */
#include "maintenance/csv_reader.h"

#include <gtest/gtest.h>

namespace korvelin {
namespace {

using Fields = std::vector<std::string>;

TEST(CsvReader, QuotedFieldsHoldCommasQuotesAndLineBreaks) {
    const CsvTable t = parseCsv(
        "\xEF\xBB\xBF"
        "id,name,note\r\n"
        "1,\"Smith, John\",\"said \"\"hi\"\"\"\r\n"
        "2,\"two\nlines\",\r\n"
        "\r\n"
        "3,,\"\"\n");
    EXPECT_EQ(t.header, (Fields{"id", "name", "note"}));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].fields, (Fields{"1", "Smith, John", "said \"hi\""}));
    EXPECT_EQ(t.rows[1].fields, (Fields{"2", "two\nlines", ""}));
    EXPECT_EQ(t.rows[2].fields, (Fields{"3", "", ""}));
    EXPECT_EQ(t.rows[0].line, 2);
    EXPECT_EQ(t.rows[1].line, 3);
    EXPECT_EQ(t.rows[2].line, 6);  // the quoted line break and the empty line count
    EXPECT_TRUE(t.malformed.empty());
    EXPECT_EQ(t.column("note"), 2u);
    EXPECT_FALSE(t.column("other"));
}

TEST(CsvReader, MalformedRecordsAreListedAndReadingGoesOn) {
    const CsvTable t = parseCsv(
        "a,b\n"
        "1\n"                 // line 2: missing columns
        "1,2,3\n"             // line 3: extra columns
        "x\"y,2\n"            // line 4: a quote inside an unquoted field
        "\"open,2\n"          // line 5: a quote that is never closed here
        "5,6\n"               // line 6
        "\"q\"r,2\n"          // line 7: text after the closing quote
        "8,\"never closed\n"  // line 8: unclosed up to the end
        "9,10\n");
    // Pairs of line and reason let one expectation compare the whole list in order.
    std::vector<std::pair<long, std::string>> problems;
    for (const CsvProblem& p : t.malformed) problems.emplace_back(p.line, p.reason);
    EXPECT_EQ(problems, (std::vector<std::pair<long, std::string>>{{2, "missing columns"},
                                                                   {3, "extra columns"},
                                                                   {4, "unbalanced quotes"},
                                                                   {5, "unbalanced quotes"},
                                                                   {7, "unbalanced quotes"},
                                                                   {8, "unbalanced quotes"}}));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].fields, (Fields{"5", "6"}));
    EXPECT_EQ(t.rows[0].line, 6);
    EXPECT_EQ(t.rows[1].fields, (Fields{"9", "10"}));
    EXPECT_EQ(t.rows[1].line, 9);
}

TEST(CsvReader, LastLineWithoutLineEnd) {
    // A final record with no line end is still read, and its closing quote ends the field.
    const CsvTable t = parseCsv("a,b\n1,\"2\"");
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].fields, (Fields{"1", "2"}));
}

}  // namespace
}  // namespace korvelin
