/*
 * Reads CSV text with Scanner, which walks a string_view while keeping a position and a 1-based
 * line number. parseCsv alternates skipEmptyLines and readRecord. The first well-formed record
 * becomes the header, and later records are kept or listed as problems by comparing their field
 * count with the header. A record that fails to read sends the scanner to the line after its
 * start.
 */
#include "maintenance/csv_reader.h"

namespace korvelin {

namespace {

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    long line() const { return line_; }

    // Skips blank lines (LF or CRLF only).
    void skipEmptyLines() {
        // A lone CR is not a blank line; it begins a record.
        while (!atEnd()) {
            if (text_[pos_] == '\n') {
                ++pos_, ++line_;
            } else if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
                pos_ += 2, ++line_;
            } else {
                break;
            }
        }
    }

    // Reads one record into `fields`; false when it is not well formed. Either way the
    // position ends after the record's line end.
    bool readRecord(std::vector<std::string>& fields) {
        fields.clear();
        // The start is saved so recoverAfter can resume from it.
        const std::size_t start = pos_;
        const long startLine = line_;
        for (;;) {
            std::string field;
            if (!readField(field)) {
                recoverAfter(start, startLine);
                return false;
            }
            fields.push_back(std::move(field));
            // Text ending without a line end still ends the record normally.
            if (atEnd()) return true;
            const char c = text_[pos_];
            if (c == ',') {
                ++pos_;
                continue;
            }
            // After a field, anything other than a comma or a line end makes the record malformed,
            // for example text after a closing quote.
            if (endOfLine()) return true;
            recoverAfter(start, startLine);
            return false;
        }
    }

private:
    // Consumes a line end at the position when there is one.
    bool endOfLine() {
        if (text_[pos_] == '\n') {
            ++pos_, ++line_;
            return true;
        }
        // CR counts as a line end only before LF or at the very end of the text; elsewhere it is
        // field content.
        if (text_[pos_] == '\r' && (pos_ + 1 == text_.size() || text_[pos_ + 1] == '\n')) {
            pos_ += pos_ + 1 == text_.size() ? 1u : 2u;
            ++line_;
            return true;
        }
        return false;
    }

    bool readField(std::string& field) {
        // The unquoted path also handles a field that is empty at the end, so "a," gives two
        // fields.
        if (atEnd() || text_[pos_] != '"') {
            const std::size_t begin = pos_;
            while (!atEnd() && text_[pos_] != ',' && text_[pos_] != '\n' &&
                   !(text_[pos_] == '\r' && (pos_ + 1 == text_.size() || text_[pos_ + 1] == '\n'))) {
                // A quote inside an unquoted field makes the record malformed.
                if (text_[pos_] == '"') return false;
                ++pos_;
            }
            field.assign(text_.substr(begin, pos_ - begin));
            return true;
        }
        ++pos_;  // opening quote
        for (;;) {
            const std::size_t quote = text_.find('"', pos_);
            // A quote that is never closed makes the record fail.
            if (quote == std::string_view::npos) return false;
            const std::string_view part = text_.substr(pos_, quote - pos_);
            for (char c : part)
                if (c == '\n') ++line_;
            field.append(part);
            pos_ = quote + 1;
            // A doubled quote becomes one quote and the field goes on; for example, "say ""hi"""
            // reads as say "hi".
            if (!atEnd() && text_[pos_] == '"') {
                field.push_back('"');
                ++pos_;
                continue;
            }
            return true;
        }
    }

    // After a malformed record: go on at the line after the one the record started on.
    void recoverAfter(std::size_t start, long startLine) {
        // Resumes from the record's first line, so lines inside a broken quoted field are scanned
        // again as records.
        const std::size_t newline = text_.find('\n', start);
        pos_ = newline == std::string_view::npos ? text_.size() : newline + 1;
        line_ = startLine + 1;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    long line_ = 1;
};

}  // namespace

// Returns the first column whose name matches exactly, including case.
std::optional<std::size_t> CsvTable::column(std::string_view name) const {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return i;
    return std::nullopt;
}

CsvTable parseCsv(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    CsvTable table;
    Scanner scanner(text);
    std::vector<std::string> fields;
    bool haveHeader = false;
    for (;;) {
        scanner.skipEmptyLines();
        if (scanner.atEnd()) break;
        // Taken before reading, so rows and problems carry the line where the record starts.
        const long line = scanner.line();
        // When the first record is malformed, the next good record becomes the header.
        if (!scanner.readRecord(fields)) {
            table.malformed.push_back({line, "unbalanced quotes"});
            continue;
        }
        if (!haveHeader) {
            table.header = std::move(fields);
            haveHeader = true;
            continue;
        }
        if (fields.size() < table.header.size()) {
            table.malformed.push_back({line, "missing columns"});
        } else if (fields.size() > table.header.size()) {
            table.malformed.push_back({line, "extra columns"});
        } else {
            table.rows.push_back({line, std::move(fields)});
        }
        // Gives the moved-from vector a known empty state.
        fields = {};
    }
    return table;
}

}  // namespace korvelin
