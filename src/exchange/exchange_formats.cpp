/*
 * Ties the three formats together. It picks a format from a name or a file's extension, hands
 * writing to the FMS, PLN or GPX writer, and hands reading to the matching reader. A file whose
 * name has no known extension is judged by its first bytes: text not starting with '<' is read as
 * FMS, and anything else is parsed as XML and routed by its root element. readRouteFile goes
 * through readExchangeFile, so size and read errors come before any parsing.
 */
#include "exchange/exchange_formats.h"

#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"
#include "exchange/fms_file.h"
#include "exchange/gpx_file.h"
#include "exchange/pln_file.h"
#include "exchange/xml_reader.h"
#include "storage/conversions.h"

namespace korvelin {

std::optional<ExchangeFormat> exchangeFormatNamed(std::string_view name) {
    const std::string upper = upperAscii(name);
    if (upper == "FMS") return ExchangeFormat::Fms;
    if (upper == "PLN") return ExchangeFormat::Pln;
    if (upper == "GPX") return ExchangeFormat::Gpx;
    return std::nullopt;
}

std::optional<ExchangeFormat> exchangeFormatOfFile(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t dot = fileName.find_last_of('.');
    // A dot inside a directory name ("a.b/route") is not an extension, and a name without a dot
    // gives nothing.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::nullopt;
    return exchangeFormatNamed(fileName.substr(dot + 1));
}

std::string exchangeExtension(ExchangeFormat format) {
    switch (format) {
        case ExchangeFormat::Fms:
            return ".fms";
        case ExchangeFormat::Pln:
            return ".pln";
        case ExchangeFormat::Gpx:
            // Gpx breaks to the return after the switch, which also serves any value outside the
            // enum.
            break;
    }
    return ".gpx";
}

std::string writeExchange(const ExchangeRoute& route, ExchangeFormat format, const std::string& cycle) {
    switch (format) {
        case ExchangeFormat::Fms:
            return writeFms(route, cycle);
        case ExchangeFormat::Pln:
            return writePln(route);
        case ExchangeFormat::Gpx:
            break;
    }
    return writeGpx(route);
}

RouteFile parseRouteFile(std::string_view bytes, const std::string& fileName) {
    const std::optional<ExchangeFormat> format = exchangeFormatOfFile(fileName);
    if (!format) {
        // Only the first 64 bytes are examined; a UTF-8 byte-order mark and leading blanks are
        // skipped before looking for '<'.
        std::string_view start = bytes.substr(0, 64);
        if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
        start = trimmed(start);
        // An empty or blank file also goes to the FMS reader, which reports its own error.
        if (start.empty() || start[0] != '<') return readFms(bytes, fileName);
        const XmlElement root = parseXml(bytes, fileName);
        if (root.localName() == "gpx") return readGpx(root, fileName);
        // A PLN route is never marked as a track and carries no notes.
        if (root.localName() == "SimBase.Document") return RouteFile{readPln(root, fileName), false, {}};
        throw fileError(fileName, root.line,
                        "is not a route file: its root element is <" + root.name +
                            ">, neither <SimBase.Document> (.pln) nor <gpx>");
    }
    switch (*format) {
        case ExchangeFormat::Fms:
            return readFms(bytes, fileName);
        case ExchangeFormat::Pln:
            return RouteFile{readPln(parseXml(bytes, fileName), fileName), false, {}};
        case ExchangeFormat::Gpx:
            break;
    }
    return readGpx(parseXml(bytes, fileName), fileName);
}

RouteFile readRouteFile(const std::string& path) { return parseRouteFile(readExchangeFile(path), path); }

}  // namespace korvelin
