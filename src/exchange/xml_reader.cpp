/*
 * Builds an XmlElement tree from a whole route file with expat in one pass. parseXml first rejects
 * text that expat would misread or report poorly, then hands the document to a TreeBuilder. Its
 * static callbacks reach it through expat's user-data pointer and grow the tree from start, end
 * and text events, with a stack of open elements marking the current parent. A handler that
 * rejects something keeps the first reason and stops the parser. parse throws that reason before
 * looking at expat's status, otherwise it turns expat's error code into the file-message wording.
 */
#include "exchange/xml_reader.h"

#include <expat.h>

#include <limits>
#include <memory>

#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"

namespace korvelin {

// Cuts at the first colon: "a:b:c" gives "b:c", and a name without a colon is returned whole.
std::string_view XmlElement::localName() const {
    const std::size_t colon = name.find(':');
    return colon == std::string::npos ? std::string_view(name) : std::string_view(name).substr(colon + 1);
}

// The key is compared exactly, prefix included; the first attribute of that name wins.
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

// All matches, in document order; empty when there is none.
std::vector<const XmlElement*> XmlElement::childrenNamed(std::string_view childLocalName) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& element : children)
        if (element.localName() == childLocalName) found.push_back(&element);
    return found;
}

namespace {

// Folds only ASCII letters, which is enough for encoding names; any other byte must match as it
// is.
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

struct ParserDeleter {
    // Lets the unique_ptr free the parser whenever the builder is destroyed, also when parse
    // throws.
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// Builds the tree from expat's events. A handler that refuses something stops the parser
// and keeps the reason, which then wins over expat's own error.
class TreeBuilder {
public:
    // `file_` keeps a reference to `fileName`, so the name must outlive the builder. The "UTF-8"
    // given here overrides the document's own encoding declaration in expat, which is why
    // onDeclaration has to refuse any other declared encoding itself.
    explicit TreeBuilder(const std::string& fileName) : file_(fileName), parser_(XML_ParserCreate("UTF-8")) {
        if (!parser_) throw ExchangeError(fileName + ": the XML reader could not start (out of memory)");
        XML_SetUserData(parser_.get(), this);
        XML_SetXmlDeclHandler(parser_.get(), &TreeBuilder::onDeclaration);
        XML_SetElementHandler(parser_.get(), &TreeBuilder::onStart, &TreeBuilder::onEnd);
        XML_SetCharacterDataHandler(parser_.get(), &TreeBuilder::onText);
        XML_SetEntityDeclHandler(parser_.get(), &TreeBuilder::onEntityDeclaration);
        XML_SetSkippedEntityHandler(parser_.get(), &TreeBuilder::onSkippedEntity);
        // Parameter entities and external DTD subsets are never read.
        XML_SetParamEntityParsing(parser_.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    }

    XmlElement parse(std::string_view document) {
        // XML_Parse takes an int length, so a larger size would wrap in the cast below.
        if (document.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw fileError(file_, 0, "is too large to read");
        const XML_Status status =
            XML_Parse(parser_.get(), document.data(), static_cast<int>(document.size()), XML_TRUE);
        // A stopped parser also returns an error status (expat reports it as aborted), so the kept
        // refusal has to be thrown first to give the real reason.
        if (refusal_) throw *refusal_;
        if (status != XML_STATUS_OK) throw expatError();
        // The tree is moved out, so a builder parses only one document.
        return std::move(root_);
    }

private:
    static TreeBuilder& self(void* data) { return *static_cast<TreeBuilder*>(data); }

    int line() const { return static_cast<int>(XML_GetCurrentLineNumber(parser_.get())); }

    void refuse(const std::string& what) {
        // Only the first refusal is kept. Its line is where expat stands when the handler runs.
        if (!refusal_) refusal_ = fileError(file_, line(), what);
        // XML_FALSE makes the stop final, so XML_Parse returns without resuming.
        XML_StopParser(parser_.get(), XML_FALSE);
    }

    // <?xml ... encoding="..."?>: only UTF-8 (or its ASCII subset) is read.
    static void XMLCALL onDeclaration(void* data, const XML_Char*, const XML_Char* encoding, int) {
        // Null when the declaration names no encoding; the text is then read as UTF-8.
        if (encoding == nullptr) return;
        const std::string_view name(encoding);
        if (!equalsIgnoringCase(name, "UTF-8") && !equalsIgnoringCase(name, "US-ASCII") &&
            !equalsIgnoringCase(name, "ASCII"))
            self(data).refuse("is in the encoding " + std::string(name) + "; only UTF-8 files are read");
    }

    // Called for each entity declaration in the internal subset, whether or not the entity is
    // used, so a declaration alone refuses the document.
    static void XMLCALL onEntityDeclaration(void* data, const XML_Char* name, int, const XML_Char*, int,
                                            const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
        self(data).refuse("declares the entity " + std::string(name) +
                          "; only the five predefined XML entities are read");
    }

    // Expat calls this for a reference to an entity whose declaration it did not read.
    static void XMLCALL onSkippedEntity(void* data, const XML_Char* name, int) {
        self(data).refuse("uses the entity &" + std::string(name) +
                          "; only the five predefined XML entities are read");
    }

    static void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        TreeBuilder& builder = self(data);
        // Ignores any event expat still delivers after a stop, so the tree stops growing at the
        // refusal.
        if (builder.refusal_) return;
        // The count includes the root: the 1,000,001st start tag is refused.
        if (++builder.elements_ > kMaxXmlElements) {
            builder.refuse("holds more than " + std::to_string(kMaxXmlElements) +
                           " elements; a route file holds far fewer");
            return;
        }
        // With no element open, this start tag is the document's root, so it fills root_ itself.
        // Anything after the root closes is expat's own error.
        XmlElement* element = &builder.root_;
        if (!builder.open_.empty()) {
            // open_ holds the ancestors: the root is depth 1, and a start tag met while 256 are
            // open would be depth 257.
            if (static_cast<int>(builder.open_.size()) >= kMaxXmlDepth) {
                builder.refuse("nests elements more than " + std::to_string(kMaxXmlDepth) + " deep");
                return;
            }
            // Siblings are added only once the one before is closed, so the pointers of
            // the open elements (ancestors) stay valid.
            element = &builder.open_.back()->children.emplace_back();
        }
        element->name = name;
        element->line = builder.line();
        // Expat passes name, value, name, value… ending with null; the order is kept.
        for (const XML_Char** a = attributes; *a != nullptr; a += 2) element->attributes.emplace_back(a[0], a[1]);
        builder.open_.push_back(element);
    }

    static void XMLCALL onEnd(void* data, const XML_Char*) {
        TreeBuilder& builder = self(data);
        // Popping the innermost element makes its parent the target of the next children and text
        // again.
        if (!builder.open_.empty()) builder.open_.pop_back();
    }

    // Expat may split one run of text into several calls, hence append. Text is added to the
    // innermost open element only: for <p>a<b/>c</p>, p's text is "ac". Text outside the root is
    // dropped.
    static void XMLCALL onText(void* data, const XML_Char* text, int length) {
        TreeBuilder& builder = self(data);
        if (!builder.open_.empty() && length > 0)
            builder.open_.back()->text.append(text, static_cast<std::size_t>(length));
    }

    // Expat's error in the words of the route file messages.
    ExchangeError expatError() const {
        const XML_Error code = XML_GetErrorCode(parser_.get());
        // The innermost element still open when expat stopped, used to place the error for the
        // user.
        const std::string open =
            open_.empty() ? std::string()
                          : "<" + open_.back()->name + "> (line " + std::to_string(open_.back()->line) + ")";
        std::string what;
        switch (code) {
            // These codes mean the input ended too early: with nothing open the file had no root;
            // otherwise it ended inside that element.
            case XML_ERROR_NO_ELEMENTS:
            case XML_ERROR_UNCLOSED_TOKEN:
            case XML_ERROR_PARTIAL_CHAR:
                what = open.empty() ? "holds no element"
                                    : "ends inside <" + open_.back()->name + "> (opened on line " +
                                          std::to_string(open_.back()->line) + ")";
                break;
            case XML_ERROR_TAG_MISMATCH:
                what = "has an end tag that does not close " + open;
                break;
            case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
                what = "has more after the end of its root element <" + root_.name + ">";
                break;
            case XML_ERROR_DUPLICATE_ATTRIBUTE:
                what = "repeats an attribute in a tag";
                break;
            case XML_ERROR_UNDEFINED_ENTITY:
                what = "uses an entity other than the five predefined XML entities (write & as &amp;)";
                break;
            case XML_ERROR_BAD_CHAR_REF:
                what = "has a character reference that names no character";
                break;
            case XML_ERROR_UNCLOSED_CDATA_SECTION:
                what = "has an unterminated CDATA section";
                break;
            case XML_ERROR_INCORRECT_ENCODING:
                what = "is not UTF-8 text";
                break;
            case XML_ERROR_INVALID_TOKEN:
                what = "is not well-formed XML: a character that does not belong there (a bare & or <, an "
                       "unquoted attribute value, a byte that is not UTF-8)";
                break;
            default:
                what = "is not well-formed XML (" + std::string(XML_ErrorString(code)) + ")";
                break;
        }
        // Expat's error line, not the current line, names where the fault was found.
        return fileError(file_, static_cast<int>(XML_GetErrorLineNumber(parser_.get())), what);
    }

    const std::string& file_;
    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser_;
    XmlElement root_;
    // Innermost last; the pointers lead into root_'s tree.
    std::vector<XmlElement*> open_;
    std::size_t elements_ = 0;
    std::optional<ExchangeError> refusal_;
};

}  // namespace

XmlElement parseXml(std::string_view document, const std::string& fileName) {
    // UTF-16 text holds zero bytes, so this gives a clearer message than expat's encoding error.
    if (document.find('\0') != std::string_view::npos)
        throw fileError(fileName, 0, "is not UTF-8 XML text (it holds zero bytes; UTF-16 files are not read)");
    std::string_view start = document;
    // The byte order mark and blank space are skipped only for these checks. The untouched
    // document goes to expat, so its line numbers match the file.
    if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
    start = trimmed(start);
    if (start.empty()) throw fileError(fileName, 1, "is empty, not XML");
    if (start[0] != '<') throw fileError(fileName, 1, "is not XML: it does not begin with a tag");
    // The builder is a temporary, so the reference to `fileName` stays valid while it parses.
    return TreeBuilder(fileName).parse(document);
}

}  // namespace korvelin
