/*
 * Pins the text produced by VwStringUtil's static helpers: ticks, times, money and byte sizes,
 * array and map joins, HTML wrapping, and debug strings for a value that holds itself. It also
 * covers class names, URL hosts and domains, number lists, CSV from arrays, bitmaps and images,
 * small string edits and the alphabetical sort. Several helpers are also called by name through
 * the class's ClassInfo, where values cross as Dynamic and runtime arrays. callByName gives those
 * tests the lookup, and blackWhite gives them a fixed two-pixel bitmap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/ClassInfo.h"
#include "tests/support/TraceLines.h"
#include "velder/VwSprite.h"
#include "velder/util/LabelValuePair.h"
#include "velder/util/VwStringUtil.h"

using namespace velder;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

namespace {

// A missing static records a failed expectation naming it and yields a null Dynamic, as does an
// entry without an invoke function, so the test goes on.
Dynamic callByName(const char* name, runtime::Args args) {
    const auto* fn = VwStringUtil::staticClass().findStatic(name);
    EXPECT_NE(fn, nullptr) << name;
    return fn && fn->invoke ? fn->invoke(args) : Dynamic();
}

// A 2 × 1 bitmap: black, then white.
Ref<platform::BitmapData> blackWhite() {
    // Filled opaque white with transparency enabled, then pixel 0 set to opaque black.
    auto bitmap = make<platform::BitmapData>(2, 1, true, 0xFFFFFFFF);
    bitmap->setPixel32(0, 0, 0xFF000000);
    return bitmap;
}

}  // namespace

TEST(VwStringUtil, FormatsTicksAndTimes) {
    // The gap between two millisecond counts, in seconds, either way round. 2500 - 1000 = 1500 ms
    // gives 1.5s, and 5000 against 2000 gives 3s in both orders, with no trailing .0.
    EXPECT_EQ(VwStringUtil::formatTicks(1000, 2500), "1.5s");
    EXPECT_EQ(VwStringUtil::formatTicks(5000, 2000), "3s");
    EXPECT_EQ(VwStringUtil::formatTicks(2000, 5000), "3s");
    struct Case {
        double seconds;
        bool hundredths;
        const char* text;
    };
    // 125.5 s is 2 minutes and 5.5 s: 2:05, or 2:05.50 with hundredths. Minutes are not folded
    // into hours (3600 gives 60:00), and 59.999 is cut to 0:59, not rounded.
    for (const Case& c : {Case{125.5, false, "2:05"}, Case{125.5, true, "2:05.50"}, Case{3600, false, "60:00"},
                          Case{59.999, false, "0:59"}, Case{0, false, "0:00"}, Case{0, true, "0:00.00"}})
        EXPECT_EQ(VwStringUtil::formatTime(c.seconds, c.hundredths), c.text) << c.seconds;
}

TEST(VwStringUtil, FormatsMoney) {
    struct Case {
        double amount;
        bool cents, english;
        const char* text;
    };
    // Cents are cut, not rounded: 12345.678 gives .67. With english false the thousands and
    // decimal separators swap. Grouping starts at 1000, a negative amount keeps its leading minus,
    // and 1234567.05 must still print .05.
    for (const Case& c :
         {Case{12345.678, true, true, "12,345.67"}, Case{12345.678, true, false, "12.345,67"},
          Case{0.5, true, true, "0.50"}, Case{-1000, true, true, "-1,000.00"}, Case{100005, false, true, "100,005"},
          Case{0, true, true, "0.00"}, Case{999, true, true, "999.00"}, Case{1000, true, true, "1,000.00"},
          Case{1234567.05, true, true, "1,234,567.05"}})
        EXPECT_EQ(VwStringUtil::formatMoney(c.amount, c.cents, c.english), c.text) << c.amount;
}

TEST(VwStringUtil, FormatsBytesInTheLargestFittingUnit) {
    struct Case {
        double bytes;
        const char* text;
    };
    // Units step by 1024, with no space before the unit and up to two decimals: 600000 / 1024 =
    // 585.9375 shows as 585.94. 1023 stays in Bytes and 1024 is 1kB. PB is the largest unit, so
    // 2048 PB prints as 2048PB.
    for (const Case& c :
         {Case{1536, "1.5kB"}, Case{500, "500Bytes"}, Case{1024.0 * 1024, "1MB"}, Case{600000, "585.94kB"},
          Case{1023, "1023Bytes"}, Case{1024, "1kB"}, Case{1024.0 * 1024 * 1024 * 1024 * 1024 * 2048, "2048PB"}})
        EXPECT_EQ(VwStringUtil::formatBytes(c.bytes), c.text) << c.bytes;
    // With 0 decimals, 1500 / 1024 ≈ 1.46 shows as 1kB.
    EXPECT_EQ(VwStringUtil::formatBytes(1500, 0), "1kB");
}

TEST(VwStringUtil, FormatsArraysMapsDigitsAndHtml) {
    // Entries are joined with ", " and a null entry prints as null. No entries give an empty text,
    // and so does a null array passed by name.
    EXPECT_EQ(VwStringUtil::formatArray({1, "a", Dynamic()}), "1, a, null");
    EXPECT_EQ(VwStringUtil::formatArray({}), "");
    EXPECT_EQ(callByName("formatArray", {Dynamic()}).asString(), "");
    // Only the record's keys are listed, joined the same way.
    EXPECT_EQ(VwStringUtil::formatStringMap(
                  make<runtime::Record>(std::initializer_list<std::pair<std::string, Dynamic>>{{"a", 1}, {"b", 2}})),
              "a, b");
    EXPECT_EQ(VwStringUtil::formatStringMap(make<runtime::Record>()), "");
    // Only digits survive; the minus sign and the decimal point are dropped too.
    EXPECT_EQ(VwStringUtil::filterDigits("a1b2-3.c"), "123");
    EXPECT_EQ(VwStringUtil::filterDigits("abc"), "");
    // The defaults are size 12 and colour FFFFFF. The flags after the colour are bold, italic and
    // underline, nested with b innermost and u outermost.
    EXPECT_EQ(VwStringUtil::htmlFormat("x"), "<font size='12' color='#FFFFFF'>x</font>");
    EXPECT_EQ(VwStringUtil::htmlFormat("x", 8, "FF0000", true, true, true),
              "<u><i><b><font size='8' color='#FF0000'>x</font></b></i></u>");
    EXPECT_EQ(VwStringUtil::htmlFormat("x", 12, "FFFFFF", false, true),
              "<i><font size='12' color='#FFFFFF'>x</font></i>");
}

TEST(VwStringUtil, DebugStringsListsAndTracesPrintAValueThatHoldsItself) {
    // node holds itself under "self", so every printer below must show the repeat as {...} instead
    // of recursing.
    auto node = runtime::record({{"n", 1}});
    node->set("self", node);
    const std::string text = "{ n : 1, self : {...} }";
    EXPECT_EQ(VwStringUtil::getDebugString({LabelValuePair::weak("node", node)}), "(node: " + text + ")");
    EXPECT_EQ(VwStringUtil::formatArray({node, 2}), text + ", 2");
    {
        testsupport::TraceLines traced;
        // trace goes through the same formatting; TraceLines collects the traced lines while it is
        // in scope.
        runtime::trace(node);
        EXPECT_EQ(traced.lines, std::vector<std::string>{text});
    }
    // Emptying node drops the reference it holds to itself.
    node->clear();
}

TEST(VwStringUtil, ClassNamesOfObjectsAndClassValues) {
    auto sprite = make<VwSprite>();
    // The dotted name, or only its last part when the second argument is true. A class value gives
    // the same name as its instance, and a null object gives nullopt.
    EXPECT_EQ(VwStringUtil::getClassName(sprite.get()), "velder.VwSprite");
    EXPECT_EQ(VwStringUtil::getClassName(sprite.get(), true), "VwSprite");
    EXPECT_EQ(VwStringUtil::getClassName(&VwSprite::staticClass()), VwStringUtil::getClassName(sprite.get()));
    EXPECT_EQ(VwStringUtil::getClassName(static_cast<runtime::Object*>(nullptr)), std::nullopt);
    // Two sprites share a class name; a sprite and a basic do not.
    EXPECT_TRUE(VwStringUtil::sameClassName(sprite.get(), make<VwSprite>().get()));
    EXPECT_FALSE(VwStringUtil::sameClassName(sprite.get(), make<VwBasic>().get()));
    // By name a class value crosses as its dotted name.
    EXPECT_EQ(callByName("getClassName", {"velder.VwSprite", true}).asString(), "VwSprite");
    // By name, an object crosses as itself and gives its dotted name, and a null argument gives
    // null.
    EXPECT_EQ(callByName("getClassName", {Dynamic(sprite)}).asString(), "velder.VwSprite");
    EXPECT_TRUE(callByName("getClassName", {Dynamic()}).isNull());
}

TEST(VwStringUtil, HostsAndDomains) {
    struct Case {
        const char* url;
        const char* host;
        const char* domain;
    };
    for (const Case& c : {
             Case{"http://user@WWW.Example.com:8080/path", "www.example.com", "example.com"},
             Case{"https://%41bc.com/", "abc.com", "abc.com"},
             Case{"http://a%zzb.com/", "a%zzb.com", ""},  // a malformed escape stays as written
             Case{"http://a%4", "a%4", ""},
             Case{"www.shop.co.uk", "www.shop.co.uk", "co.uk"},
             Case{"http://localhost:8080", "localhost", ""},
             Case{"http://192.168.0.1/", "192.168.0.1", ""},
             Case{"http://[::1]:80/", "[::1]", ""},
             Case{"ab", "", ""},
             Case{"", "", ""},
         }) {
        EXPECT_EQ(VwStringUtil::getHost(c.url), c.host) << c.url;
        EXPECT_EQ(VwStringUtil::getDomain(c.url), c.domain) << c.url;
    }
}

TEST(VwStringUtil, NumberLists) {
    // Items split on commas with spaces trimmed; a non-number counts as 0, and a 0x prefix reads
    // hex (0x1F is 31).
    EXPECT_EQ(VwStringUtil::toIntArray("1, 2,x,0x1F"), (std::vector<int32_t>{1, 2, 0, 31}));
    // Values wrap to 32 bits: 4294967297 is 2^32 + 1, so it gives 1, and 0xFFFFFFFF gives -1. An
    // empty item and a bare 0x give 0.
    EXPECT_EQ(VwStringUtil::toIntArray("-5,4294967297,0xFFFFFFFF,,0x"), (std::vector<int32_t>{-5, 1, -1, 0, 0}));
    // An empty or null input gives nullopt, not an empty list.
    EXPECT_EQ(VwStringUtil::toIntArray(""), std::nullopt);
    EXPECT_EQ(VwStringUtil::toIntArray(std::nullopt), std::nullopt);
    // Each item yields one entry: abc and the empty item after the last comma become NaN, and -2e3
    // reads as -2000.
    const auto floats = VwStringUtil::toFloatArray("1.5,abc, -2e3,");
    ASSERT_TRUE(floats);
    ASSERT_EQ(floats->size(), 4u);
    EXPECT_EQ((*floats)[0], 1.5);
    EXPECT_TRUE(std::isnan((*floats)[1]));
    EXPECT_EQ((*floats)[2], -2000);
    EXPECT_TRUE(std::isnan((*floats)[3]));
    EXPECT_EQ(VwStringUtil::toFloatArray(""), std::nullopt);
}

TEST(VwStringUtil, ArraysToCSV) {
    struct Case {
        std::vector<int32_t> data;
        int32_t width;
        bool invert;
        const char* csv;
    };
    // width is the row length and rows are joined with newlines. A seventh item that fills no row
    // is dropped. invert swaps 0 and 1 but leaves 2. A width of 0, or one above the item count,
    // gives an empty text.
    for (const Case& c : {Case{{0, 1, 2, 3, 4, 5}, 3, false, "0, 1, 2\n3, 4, 5"},
                          Case{{0, 1, 2, 3, 4, 5, 6}, 3, false, "0, 1, 2\n3, 4, 5"},
                          Case{{0, 1, 2}, 3, true, "1, 0, 2"}, Case{{1, 2}, 0, false, ""}, Case{{1, 2}, 3, false, ""}})
        EXPECT_EQ(VwStringUtil::arrayToCSV(c.data, c.width, c.invert), c.csv) << c.csv;
}

TEST(VwStringUtil, BitmapsToCSV) {
    const auto bitmap = blackWhite();
    // Without a map a dark pixel writes 1 and a light one 0; invert swaps them.
    EXPECT_EQ(VwStringUtil::bitmapToCSV(bitmap.get()), "1, 0");
    EXPECT_EQ(VwStringUtil::bitmapToCSV(bitmap.get(), true), "0, 1");
    // A scale of 2 repeats each pixel twice across and each row twice down.
    EXPECT_EQ(VwStringUtil::bitmapToCSV(bitmap.get(), false, 2), "1, 1, 0, 0\n1, 1, 0, 0");
    std::vector<VwColor> map{0xFFFFFFFF, 0x80000000};
    // With a map, each pixel writes the index of its colour. Black matches 0x80000000 once alpha
    // is ignored (index 1), and white matches index 0. The map's entries are stored back without
    // their alpha.
    EXPECT_EQ(VwStringUtil::bitmapToCSV(bitmap.get(), false, 1, &map), "1, 0");
    EXPECT_EQ(map, (std::vector<VwColor>{0xFFFFFF, 0}));  // the caller's map loses its alpha
    std::vector<VwColor> unknown{0xFF0000};
    // A colour that is not in the map writes -1.
    EXPECT_EQ(VwStringUtil::bitmapToCSV(bitmap.get(), false, 1, &unknown), "-1, -1");
    EXPECT_EQ(VwStringUtil::bitmapToCSV(nullptr), "");

    // By name the colour map is the caller's own array.
    auto array = make<runtime::Array>(std::vector<Dynamic>{Dynamic(-1), Dynamic(int32_t(0xFF000000))});
    // By name, the runtime array is edited in place: -1 becomes 0xFFFFFF and the black entry
    // becomes 0.
    const Dynamic csv = callByName("bitmapToCSV", {Dynamic(bitmap), false, 1, Dynamic(array)});
    EXPECT_EQ(csv.asString(), "1, 0");
    EXPECT_EQ(array->items[0].toInt(), 0xFFFFFF);
    EXPECT_EQ(array->items[1].toInt(), 0);
}

TEST(VwStringUtil, ImagesWithoutABitmapGiveAnEmptyText) {
    testsupport::TraceLines trace;
    // A missing asset warns through trace and yields an empty text.
    EXPECT_EQ(VwStringUtil::imageToCSV("assets/images/no-such.png"), "");
    EXPECT_EQ(trace.lines,
              std::vector<std::string>{"Warning: no image asset \"assets/images/no-such.png\" in any asset library"});
    // A null class, or a class that is not a bitmap, also gives an empty text.
    EXPECT_EQ(VwStringUtil::imageToCSV(static_cast<const runtime::ClassInfo*>(nullptr)), "");
    EXPECT_EQ(VwStringUtil::imageToCSV(&VwBasic::staticClass()), "");
}

TEST(VwStringUtil, SmallEdits) {
    EXPECT_TRUE(VwStringUtil::contains("banana", "nan"));
    EXPECT_FALSE(VwStringUtil::contains("banana", "x"));
    // A null text contains nothing.
    EXPECT_FALSE(VwStringUtil::contains(std::nullopt, "x"));
    // Every occurrence is removed, so banana loses both "an". An empty pattern changes nothing,
    // and removing a from aaa leaves an empty text.
    EXPECT_EQ(VwStringUtil::remove("banana", "an"), "ba");
    EXPECT_EQ(VwStringUtil::remove("banana", ""), "banana");
    EXPECT_EQ(VwStringUtil::remove("aaa", "a"), "");
    struct Case {
        int32_t pos;
        const char* text;
    };
    // The position is clamped to 0 .. length: -3 puts X first and 10 puts it last.
    for (const Case& c : {Case{1, "aXbc"}, Case{0, "Xabc"}, Case{3, "abcX"}, Case{-3, "Xabc"}, Case{10, "abcX"}})
        EXPECT_EQ(VwStringUtil::insert("abc", c.pos, "X"), c.text) << c.pos;
    // Positions count UTF-8 characters, not bytes: "-" lands after the first two-byte character.
    EXPECT_EQ(VwStringUtil::insert("\xC3\xA9t\xC3\xA9", 1, "-"), "\xC3\xA9-t\xC3\xA9");  // by characters
    EXPECT_TRUE(VwStringUtil::isNullOrEmpty(std::nullopt));
    EXPECT_TRUE(VwStringUtil::isNullOrEmpty(""));
    // A single space is not empty.
    EXPECT_FALSE(VwStringUtil::isNullOrEmpty(" "));
}

TEST(VwStringUtil, SortsAlphabeticallyAndStably) {
    std::vector<std::string> list{"b", "A", "a", "ab", "_z"};
    // The list is sorted in place and the same list is returned.
    EXPECT_EQ(&VwStringUtil::sortAlphabetically(list), &list);
    // _z comes first, and A stays ahead of a as it was in the input.
    EXPECT_EQ(list, (std::vector<std::string>{"_z", "A", "a", "ab", "b"}));
    auto array = make<runtime::Array>(std::vector<Dynamic>{"b", "A", "a"});
    // By name, the runtime array itself is sorted in place.
    callByName("sortAlphabetically", {Dynamic(array)});
    EXPECT_EQ(array->items[0].asString(), "A");
    EXPECT_EQ(array->items[1].asString(), "a");
    EXPECT_EQ(array->items[2].asString(), "b");
}
