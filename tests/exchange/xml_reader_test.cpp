// The XML reader: what route files use, and the malformed or hostile input it refuses.
#include <gtest/gtest.h>

#include "exchange/exchange_error.h"
#include "exchange/xml_reader.h"

namespace korvelin {
namespace {

TEST(XmlReader, ElementsAttributesTextAndLines) {
    const XmlElement root = parseXml(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!-- a comment -->\n"
        "<!DOCTYPE gpx>\n"
        "<g:gpx xmlns:g=\"urn:x\" a='1' b=\"&lt;&amp;&gt;&quot;&apos;\">\n"
        "  <rte><name>A &amp; B<![CDATA[ <raw> ]]>&#233;&#x20AC;</name>\n"
        "    <rtept lat=\"1\nline\"/><?pi data?>\n"
        "  </rte>\n"
        "</g:gpx>\n<!-- after -->\n",
        "t.gpx");
    EXPECT_EQ(root.name, "g:gpx");
    // name keeps the prefix, and localName drops it.
    EXPECT_EQ(root.localName(), "gpx");
    EXPECT_EQ(root.line, 4);
    EXPECT_EQ(root.attribute("a"), "1");
    EXPECT_EQ(root.attribute("b"), "<&>\"'");
    // attribute reports an absent attribute as empty. child returns a pointer that is checked
    // against null.
    EXPECT_FALSE(root.attribute("c"));
    const XmlElement* route = root.child("rte");
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->line, 5);
    // Entity text, CDATA content and character references are joined into one string, with the
    // character references written out as UTF-8.
    EXPECT_EQ(route->child("name")->text, "A & B <raw> \xC3\xA9\xE2\x82\xAC");
    ASSERT_EQ(route->childrenNamed("rtept").size(), 1u);
    EXPECT_EQ(route->childrenNamed("rtept")[0]->line, 6);
    // The newline inside the attribute value reads back as a space.
    EXPECT_EQ(route->childrenNamed("rtept")[0]->attribute("lat"), "1 line");  // normalised
}

TEST(XmlReader, MalformedDocumentsNameTheLine) {
    struct Row {
        std::string text;
        const char* error;
    };
    const Row rows[] = {
        {"no tag", "t.xml:1: is not XML"},
        {"", "t.xml:1: is empty, not XML"},
        {"<a>\n<b>\n</a>", "t.xml:3: has an end tag that does not close <b> (line 2)"},
        {"<a>\n<b>\n", "t.xml:3: ends inside <b> (opened on line 2)"},
        {"<a>\n</a>\n<b/>", "t.xml:3: has more after the end of its root element <a>"},
        {"<a x=1/>", "t.xml:1: is not well-formed XML: a character that does not belong there"},
        {"<a x='1' x='2'/>", "t.xml:1: repeats an attribute"},
        {"<a x='<'/>", "t.xml:1: is not well-formed XML"},
        {"<a>\n&nbsp;</a>", "t.xml:2: uses an entity other than the five predefined XML entities"},
        // Entity declarations are refused where they stand: nothing is ever expanded.
        {"<!DOCTYPE a [<!ENTITY e \"boom\">]>\n<a>&e;</a>", "t.xml:1: declares the entity e"},
        {"<!DOCTYPE a [\n<!ENTITY a \"x\"><!ENTITY b \"&a;&a;&a;&a;\">]>\n<a>&b;</a>", "t.xml:2: declares the entity a"},
        {"<!DOCTYPE a SYSTEM \"file:///etc/passwd\">\n<a>&x;</a>", "t.xml:2: uses the entity &x;"},
        {"<a>AT&T</a>", "t.xml:1: is not well-formed XML"},
        {"<a>&#0;</a>", "t.xml:1: has a character reference that names no character"},
        {"<a>&#xD800;</a>", "t.xml:1: has a character reference that names no character"},
        {"<a>&#9999999;</a>", "t.xml:1: has a character reference that names no character"},
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", "t.xml:1: is in the encoding UTF-16"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>", "t.xml:1: is in the encoding windows-1252"},
        {"<a>\xC9</a>", "t.xml:1: is not well-formed XML"},  // Windows-1252, not UTF-8
        {std::string("<\0a/>", 5), "t.xml: is not UTF-8 XML text"},
        {"<a><!-- open </a>", "t.xml:1: ends inside <a>"},
        {"<a><![CDATA[ x </a>", "t.xml:1: has an unterminated CDATA section"},
        {"<a>\n<1/></a>", "t.xml:2: is not well-formed XML"},
    };
    for (const Row& row : rows) {
        try {
            parseXml(row.text, "t.xml");
            ADD_FAILURE() << "no error for " << row.text;
        } catch (const ExchangeError& e) {
            // Each message is compared by prefix, so the reader may add more after the expected
            // text. Messages carry the line where the fault was found, and sometimes the line
            // where the open element started.
            EXPECT_EQ(std::string(e.what()).rfind(row.error, 0), 0u) << e.what();
        }
    }
}

TEST(XmlReader, NestingAndTheNumberOfElementsAreLimited) {
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<a>";
        for (int i = 0; i < depth; ++i) text += "</a>";
        return text;
    };
    // Exactly kMaxXmlDepth nested elements parse, and one more throws.
    EXPECT_NO_THROW(parseXml(nested(kMaxXmlDepth), "t.xml"));
    EXPECT_THROW(parseXml(nested(kMaxXmlDepth + 1), "t.xml"), ExchangeError);
    // The root plus count - 1 children make count elements, so the root counts toward
    // kMaxXmlElements.
    const auto siblings = [](std::size_t count) {
        std::string text = "<a>";
        for (std::size_t i = 1; i < count; ++i) text += "<b/>";
        return text + "</a>";
    };
    EXPECT_NO_THROW(parseXml(siblings(kMaxXmlElements), "t.xml"));
    EXPECT_THROW(parseXml(siblings(kMaxXmlElements + 1), "t.xml"), ExchangeError);
}

}  // namespace
}  // namespace korvelin
