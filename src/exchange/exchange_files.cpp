/*
 * Reads an exchange file whole, with a size cap, and provides the small text conversions shared by
 * the format readers and writers: trimming, fixed-point output, strict decimal parsing and XML
 * escaping. readExchangeFile opens through openWithoutWaiting and refuses anything but a regular
 * file. Every failure becomes an ExchangeError built by fileError, which puts the file's name
 * first. The number helpers use to_chars and from_chars, so the point is '.' whatever the locale.
 */
#include "exchange/exchange_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "exchange/exchange_error.h"
#include "storage/regular_file.h"
#include "codepage/windows1252.h"

namespace korvelin {

ExchangeError fileError(const std::string& file, int line, const std::string& what) {
    return ExchangeError(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what);
}

std::string readExchangeFile(const std::string& path, std::string_view kind) {
    const std::string tooLarge = "is larger than 10 MB; " + std::string(kind) + " is far smaller";
    const OpenedFile opened = openWithoutWaiting(path, O_RDONLY);
    if (opened.outcome == OpenedFile::Outcome::OpenFailed)
        throw fileError(path, 0, std::string("cannot be read: ") + std::strerror(opened.openErrno));
    if (opened.outcome != OpenedFile::Outcome::Regular) throw fileError(path, 0, "cannot be read: not a regular file");
    if (opened.sizeBytes > kMaxExchangeFileBytes)
        throw fileError(path, 0, tooLarge);
    // Read up to one byte past the limit: a file that grows while it is read is refused too.
    std::string bytes(static_cast<std::size_t>(opened.sizeBytes) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        // A full buffer means the file holds at least that many bytes. Past the cap it is refused;
        // otherwise the buffer doubles, up to cap+1. For example, a reported size of 100 reads
        // into 101 bytes, and a 101st byte grows the buffer to 202.
        if (got == bytes.size()) {
            if (bytes.size() > kMaxExchangeFileBytes)
                throw fileError(path, 0, tooLarge);
            bytes.resize(std::min(bytes.size() * 2, kMaxExchangeFileBytes + 1));
        }
        const ssize_t n = ::read(opened.file.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            // An interrupted read is retried, not reported.
            if (errno == EINTR) continue;
            throw fileError(path, 0, std::string("cannot be read: ") + std::strerror(errno));
        }
        // End of file. The resize below drops the unused tail, so a file that shrank returns only
        // the bytes actually read.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Empty or all-blank text gives an empty view.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string fixedText(double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(value) ? value : 0.0, std::chars_format::fixed,
                      decimals);
    std::string text(buffer, result.ptr);
    // Drops the sign of a negative value that rounds to zero: -0.0004 with 3 decimals prints
    // "-0.000" and becomes "0.000".
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::optional<double> parseDecimal(std::string_view text) {
    // One leading plus is removed. A second plus, or any character other than digits, minus and
    // point, rejects the text before from_chars, so "++5" and "1e3" give nothing.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty() || text[0] == '+' || text.find_first_not_of("-0123456789.") != std::string_view::npos)
        return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The whole text must be consumed: "1-2" passes the character filter, but from_chars stops at
    // the minus, so it is refused.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {
std::string escaped(std::string_view utf8, bool attribute) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"' && attribute)
            out += "&quot;";
        else if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            out += '?';
        else
            out += c;
    }
    return out;
}
}  // namespace

std::string xmlText(std::string_view utf8) { return escaped(utf8, false); }
std::string xmlAttribute(std::string_view utf8) { return escaped(utf8, true); }

}  // namespace korvelin
