#include "exchange/xml_reader.h"

#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"

namespace korvelin {

std::string_view XmlElement::localName() const {
    const std::size_t colon = name.find(':');
    return colon == std::string::npos ? std::string_view(name) : std::string_view(name).substr(colon + 1);
}

std::optional<std::string> XmlElement::attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes)
        if (key == attributeName) return value;
    return std::nullopt;
}

const XmlElement* XmlElement::child(std::string_view childLocalName) const {
    for (const XmlElement& element : children)
        if (element.localName() == childLocalName) return &element;
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::childrenNamed(std::string_view childLocalName) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& element : children)
        if (element.localName() == childLocalName) found.push_back(&element);
    return found;
}

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || u >= 0x80;
}

bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

class Parser {
public:
    Parser(std::string_view document, const std::string& fileName) : doc_(document), file_(fileName) {}

    XmlElement parse() {
        if (doc_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        if (doc_.find('\0') != std::string_view::npos)
            throw fileError(file_, 0, "is not UTF-8 XML text (it holds zero bytes; UTF-16 files are not read)");
        skipSpace();
        if (atEnd()) throw error("is empty, not XML");
        if (doc_[pos_] != '<') throw error("is not XML: it does not begin with a tag");
        XmlElement root;
        for (;;) {
            skipSpace();
            if (atEnd()) throw error("holds no element");
            if (startsWith("<?xml") && pos_ + 5 < doc_.size() && isSpace(doc_[pos_ + 5])) {
                xmlDeclaration();
            } else if (startsWith("<?")) {
                skipPast("?>", "processing instruction");
            } else if (startsWith("<!--")) {
                skipPast("-->", "comment");
            } else if (startsWith("<!DOCTYPE")) {
                skipDoctype();
            } else if (startsWith("<") && pos_ + 1 < doc_.size() && isNameStart(doc_[pos_ + 1])) {
                break;
            } else {
                throw error("is not well-formed XML before the first element");
            }
        }
        elements(root);
        for (;;) {
            skipSpace();
            if (atEnd()) break;
            if (startsWith("<!--"))
                skipPast("-->", "comment");
            else if (startsWith("<?"))
                skipPast("?>", "processing instruction");
            else
                throw error("has more after the end of its root element <" + root.name + ">");
        }
        return root;
    }

private:
    bool atEnd() const { return pos_ >= doc_.size(); }
    bool startsWith(std::string_view s) const { return doc_.substr(pos_, s.size()) == s; }
    void skipSpace() {
        while (!atEnd() && isSpace(doc_[pos_])) ++pos_;
    }

    int lineAt(std::size_t position) {
        if (position < counted_) {
            counted_ = 0;
            line_ = 1;
        }
        for (; counted_ < position && counted_ < doc_.size(); ++counted_)
            if (doc_[counted_] == '\n') ++line_;
        return line_;
    }
    ExchangeError errorAt(std::size_t position, const std::string& what) {
        return fileError(file_, lineAt(position), what);
    }
    ExchangeError error(const std::string& what) { return errorAt(pos_, what); }

    void skipPast(std::string_view end, const char* what) {
        const std::size_t found = doc_.find(end, pos_);
        if (found == std::string_view::npos) throw error(std::string("has an unterminated ") + what);
        pos_ = found + end.size();
    }

    // <?xml version="1.0" encoding="..."?>: only UTF-8 (or its ASCII subset) is read.
    void xmlDeclaration() {
        const std::size_t start = pos_;
        skipPast("?>", "XML declaration");
        const std::string_view declaration = doc_.substr(start, pos_ - start);
        const std::size_t at = declaration.find("encoding");
        if (at == std::string_view::npos) return;
        const std::size_t quote = declaration.find_first_of("\"'", at);
        if (quote == std::string_view::npos) throw errorAt(start, "has a malformed XML declaration");
        const std::size_t close = declaration.find(declaration[quote], quote + 1);
        if (close == std::string_view::npos) throw errorAt(start, "has a malformed XML declaration");
        const std::string_view encoding = declaration.substr(quote + 1, close - quote - 1);
        if (!equalsIgnoringCase(encoding, "UTF-8") && !equalsIgnoringCase(encoding, "US-ASCII") &&
            !equalsIgnoringCase(encoding, "ASCII"))
            throw errorAt(start, "is in the encoding " + std::string(encoding) + "; only UTF-8 files are read");
    }

    // <!DOCTYPE name ... [internal subset]>: skipped whole. Entities it declares are
    // never expanded: a reference to one is an error where it is used.
    void skipDoctype() {
        const std::size_t start = pos_;
        int brackets = 0;
        char quote = 0;
        for (pos_ += 9; !atEnd(); ++pos_) {
            const char c = doc_[pos_];
            if (quote != 0) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                ++pos_;
                return;
            }
        }
        throw errorAt(start, "has an unterminated DOCTYPE");
    }

    std::string name() {
        const std::size_t start = pos_;
        if (atEnd() || !isNameStart(doc_[pos_])) throw error("has a tag or attribute without a valid name");
        while (!atEnd() && isNameChar(doc_[pos_])) ++pos_;
        return std::string(doc_.substr(start, pos_ - start));
    }

    // Character data with its references resolved; `start` is where `raw` begins.
    std::string resolve(std::string_view raw, std::size_t start) {
        std::string out;
        out.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            const std::size_t semicolon = raw.find(';', i);
            if (semicolon == std::string_view::npos || semicolon - i > 12)
                throw errorAt(start + i, "has a '&' that begins no reference (write &amp;)");
            const std::string_view reference = raw.substr(i + 1, semicolon - i - 1);
            if (reference == "amp")
                out += '&';
            else if (reference == "lt")
                out += '<';
            else if (reference == "gt")
                out += '>';
            else if (reference == "quot")
                out += '"';
            else if (reference == "apos")
                out += '\'';
            else if (!reference.empty() && reference[0] == '#')
                appendUtf8(out, characterReference(reference, start + i));
            else
                throw errorAt(start + i, "uses the entity &" + std::string(reference) +
                                             "; only the five predefined XML entities are read");
            i = semicolon;
        }
        return out;
    }

    char32_t characterReference(std::string_view reference, std::size_t at) {
        const bool hex = reference.size() > 1 && reference[1] == 'x';
        const std::string_view digits = reference.substr(hex ? 2 : 1);
        char32_t value = 0;
        bool valid = !digits.empty();
        for (char c : digits) {
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                digit = -1;
            if (digit < 0 || value > 0x10FFFF) {
                valid = false;
                break;
            }
            value = value * (hex ? 16u : 10u) + static_cast<char32_t>(digit);
        }
        if (!valid || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            throw errorAt(at, "has the reference &" + std::string(reference) + "; that names no character");
        return value;
    }

    // A start tag at '<'; returns true when it closes itself ("<a/>").
    bool startTag(XmlElement& element) {
        element.line = lineAt(pos_);
        ++pos_;
        element.name = name();
        for (;;) {
            const std::size_t before = pos_;
            skipSpace();
            if (atEnd()) throw error("ends inside the tag <" + element.name + ">");
            if (startsWith("/>")) {
                pos_ += 2;
                return true;
            }
            if (doc_[pos_] == '>') {
                ++pos_;
                return false;
            }
            if (before == pos_) throw error("has a malformed tag <" + element.name + ">");
            std::string key = name();
            skipSpace();
            if (atEnd() || doc_[pos_] != '=') throw error("has the attribute " + key + " without a value");
            ++pos_;
            skipSpace();
            if (atEnd() || (doc_[pos_] != '"' && doc_[pos_] != '\''))
                throw error("has the attribute " + key + " without a quoted value");
            const char quote = doc_[pos_++];
            const std::size_t end = doc_.find(quote, pos_);
            if (end == std::string_view::npos) throw error("ends inside the attribute " + key);
            const std::string_view raw = doc_.substr(pos_, end - pos_);
            if (raw.find('<') != std::string_view::npos) throw error("has a '<' inside the attribute " + key);
            std::string value = resolve(raw, pos_);
            for (char& c : value)
                if (c == '\t' || c == '\n' || c == '\r') c = ' ';
            if (element.attribute(key)) throw error("repeats the attribute " + key);
            element.attributes.emplace_back(std::move(key), std::move(value));
            pos_ = end + 1;
        }
    }

    // The root element and everything inside it, with an explicit stack.
    void elements(XmlElement& root) {
        std::vector<XmlElement*> open;
        if (!startTag(root)) open.push_back(&root);
        while (!open.empty()) {
            XmlElement& current = *open.back();
            if (atEnd())
                throw error("ends inside <" + current.name + "> (opened on line " + std::to_string(current.line) +
                            ")");
            if (doc_[pos_] != '<') {
                const std::size_t end = std::min(doc_.find('<', pos_), doc_.size());
                current.text += resolve(doc_.substr(pos_, end - pos_), pos_);
                pos_ = end;
            } else if (startsWith("</")) {
                pos_ += 2;
                const std::size_t at = pos_;
                const std::string closing = name();
                skipSpace();
                if (atEnd() || doc_[pos_] != '>') throw error("has a malformed end tag </" + closing);
                ++pos_;
                if (closing != current.name)
                    throw errorAt(at, "closes <" + closing + "> where <" + current.name + "> (line " +
                                          std::to_string(current.line) + ") is open");
                open.pop_back();
            } else if (startsWith("<!--")) {
                skipPast("-->", "comment");
            } else if (startsWith("<![CDATA[")) {
                const std::size_t start = pos_ + 9;
                skipPast("]]>", "CDATA section");
                current.text += doc_.substr(start, pos_ - 3 - start);
            } else if (startsWith("<?")) {
                skipPast("?>", "processing instruction");
            } else if (startsWith("<!")) {
                throw error("has a declaration inside an element");
            } else {
                if (static_cast<int>(open.size()) >= kMaxXmlDepth)
                    throw error("nests elements more than " + std::to_string(kMaxXmlDepth) + " deep");
                current.children.emplace_back();
                XmlElement& child = current.children.back();
                if (!startTag(child)) open.push_back(&child);
            }
        }
    }

    std::string_view doc_;
    const std::string& file_;
    std::size_t pos_ = 0;
    std::size_t counted_ = 0;
    int line_ = 1;
};

}  // namespace

XmlElement parseXml(std::string_view document, const std::string& fileName) {
    return Parser(document, fileName).parse();
}

}  // namespace korvelin
