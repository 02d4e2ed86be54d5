/*
 * Checks the free functions that turn an embedded resource name into a fresh engine object. They
 * give a decoded bitmap, a ByteArray positioned at its start, a sound loaded plainly or as music,
 * or a font registered under the family read from its bytes. Each returns null for a name with no
 * resource.
 */
#include "platform/assets/EmbeddedAssets.h"

#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"

using namespace platform;

TEST(EmbeddedAssets, BitmapsAreFreshDecodedImages) {
    auto a = embeddedBitmapData("__ASSET__:bitmap_velder_system_debug_GraphicCloseButton");
    auto b = embeddedBitmapData("__ASSET__:bitmap_velder_system_debug_GraphicCloseButton");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->get_width(), 8);
    EXPECT_EQ(a->get_height(), 8);
    EXPECT_EQ(a->getPixel32(4, 0) >> 24, 0u);    // off the cross: transparent
    EXPECT_EQ(a->getPixel32(4, 4) >> 24, 255u);  // the cross's centre: opaque
    a->setPixel32(4, 4, 0xFF00FF00);
    EXPECT_NE(b->getPixel32(4, 4), 0xFF00FF00u);  // independent copies
    EXPECT_EQ(embeddedBitmapData("__ASSET__:bitmap_nothing"), nullptr);
}

TEST(EmbeddedAssets, BytesAndSounds) {
    auto pad = embeddedBytes("__ASSET__:file_velder_system_VirtualInputData");
    ASSERT_NE(pad, nullptr);
    // The whole resource is copied in, with the read position starting at zero.
    EXPECT_EQ(pad->get_length(), 217u);
    EXPECT_EQ(pad->get_position(), 0u);
    EXPECT_EQ(pad->readUTFBytes(4), "base");
    auto jingle = embeddedSound("__ASSET__:sound___ASSET__velder_sounds_velder_ogg");
    ASSERT_NE(jingle, nullptr);
    EXPECT_NEAR(jingle->get_length(), 2480, 20);
    // With the flag set it loads as music, and the length matches the plain load.
    auto music = embeddedSound("__ASSET__:sound___ASSET__velder_sounds_velder_ogg", true);
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->get_length(), 2480, 20);
    EXPECT_EQ(embeddedSound("__ASSET__:sound_nothing"), nullptr);
    EXPECT_EQ(embeddedBytes("nothing"), nullptr);
}

TEST(EmbeddedAssets, FontsAreRegisteredUnderTheirFamily) {
    auto font = embeddedFont("velder/fonts/monsterrat.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->fontName, "Monsterrat");
    EXPECT_EQ(font->fontType, "embedded");
    // Registration is global: after the call, Font knows the family by name.
    EXPECT_TRUE(Font::hasFont("Monsterrat"));
    // Bytes that are not a font give a font without a name.
    auto notAFont = embeddedFont("velder/sounds/beep.ogg");
    ASSERT_NE(notAFont, nullptr);
    EXPECT_EQ(notAFont->fontName, "");
    EXPECT_EQ(notAFont->fontType, "");
    // Only a missing resource gives null; undecodable bytes still give a font object.
    EXPECT_EQ(embeddedFont("nothing"), nullptr);
}
