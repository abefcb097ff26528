#pragma once
// A small RFC 4180 reader: comma-separated fields, double-quoted fields that may hold
// commas, doubled quotes and line breaks, CRLF or LF line ends. The first record is the
// header. A record that cannot be read (a stray or unclosed quote, fewer or more fields
// than the header) is not returned but listed with its line number and the reason;
// reading goes on at the next line.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

struct CsvRow {
    long line = 0;  // line number (from 1) where the record starts
    std::vector<std::string> fields;
};

struct CsvProblem {
    long line = 0;
    std::string reason;  // "missing columns", "extra columns", "unbalanced quotes"
};

struct CsvTable {
    std::vector<std::string> header;
    std::vector<CsvRow> rows;
    std::vector<CsvProblem> malformed;

    // The position of a header column, or none.
    std::optional<std::size_t> column(std::string_view name) const;
};

// Reads a whole CSV text. Empty lines are ignored; a leading UTF-8 byte order mark is
// skipped.
CsvTable parseCsv(std::string_view text);

}  // namespace korvelin
