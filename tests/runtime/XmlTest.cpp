/*
 * Tests parseXml. It returns the first element, skipping the declaration and comments, with its
 * attributes in source order and only child elements below it. Entities are decoded, and text with
 * no element gives an empty result. Malformed text raises an Error starting "Invalid XML: ", and
 * nesting is capped near kXmlMaxDepth.
 */
#include "runtime/Xml.h"

#include <gtest/gtest.h>

#include <string>

TEST(Xml, FirstElementWithAttributesAndChildElementsInOrder) {
    auto root = runtime::parseXml(
        "<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<Atlas img=\"a.png\" b='2'>text<One n=\"x\"/>"
        "<!-- skip --><Two><Inner/></Two></Atlas>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "Atlas");
    ASSERT_EQ(root->attributes.size(), 2u);
    EXPECT_EQ(root->attributes[1].first, "b");
    ASSERT_NE(root->attribute("img"), nullptr);
    EXPECT_EQ(*root->attribute("img"), "a.png");
    EXPECT_EQ(root->attribute("missing"), nullptr);
    // Only One and Two count: the text and the comment between them are not kept as children.
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0].name, "One");
    EXPECT_EQ(*root->children[0].attribute("n"), "x");
    EXPECT_EQ(root->children[1].children.at(0).name, "Inner");
}

TEST(Xml, EntitiesAreDecoded) {
    auto root = runtime::parseXml("<a v=\"x &amp; y &lt;z&gt;\"/>");
    ASSERT_TRUE(root);
    EXPECT_EQ(*root->attribute("v"), "x & y <z>");
}

TEST(Xml, TextWithoutElementGivesNone) {
    for (const char* text : {"", "just words", "<!-- only a comment -->", "<?xml version=\"1.0\"?>"})
        EXPECT_FALSE(runtime::parseXml(text)) << text;
}

TEST(Xml, MalformedTextRaises) {
    // An unclosed tag, a mismatched close, an unquoted attribute value and a close that skips an
    // open child.
    for (const char* text : {"<a>", "<a></b>", "<a b=1/>", "<a><b></a>"}) {
        try {
            runtime::parseXml(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const runtime::Error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Invalid XML: ", 0), 0u) << e.what();
        }
    }
}

TEST(Xml, NestingIsBounded) {
    auto nest = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<a>";
        for (int i = 0; i < depth; ++i) text += "</a>";
        return text;
    };
    EXPECT_TRUE(runtime::parseXml(nest(runtime::kXmlMaxDepth)));
    // kXmlMaxDepth levels are accepted and two more are refused.
    EXPECT_THROW(runtime::parseXml(nest(runtime::kXmlMaxDepth + 2)), runtime::Error);
}
