// One post-process pass on its own: what its construction reports and raises, and what becomes
// of its GL objects.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gl/GL.h"
#include "runtime/Error.h"
#include "tests/velder/effects/postprocess/PostProcessFixture.h"
#include "velder/effects/postprocess/PostProcess.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

// A headless stage of 64 × 48 without a game.
class PostProcessTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Lib::create(nullptr, 64, 48, 60, 0x000000); }

    Ref<platform::HeadlessBackend> headless = platform::HeadlessBackend::install();
    test::ShaderAssets assets;
};

}  // namespace

TEST_F(PostProcessTest, ConstructionBuildsAStageSizedTargetAndLooksUpItsLocations) {
    test::TraceLines traces;
    auto pass = make<PostProcess>("shaders:invert");
    EXPECT_TRUE(traces.lines.empty());
    EXPECT_EQ(pass->screenWidth, 64);
    EXPECT_EQ(pass->screenHeight, 48);
    EXPECT_EQ(pass->renderTo, nullptr);
    EXPECT_EQ(pass->time, 0);
    EXPECT_GE(pass->imageUniform, 0);
    EXPECT_EQ(pass->timeUniform, -1);  // the shader does not use them
    EXPECT_EQ(pass->resolutionUniform, -1);
    EXPECT_GE(pass->vertexSlot, 0);
    EXPECT_GE(pass->texCoordSlot, 0);
    EXPECT_NE(pass->vertexSlot, pass->texCoordSlot);
}

// Its own frame buffer has no storage on a stage of no size, whatever state the screen is in.
TEST_F(PostProcessTest, APassReportsItsOwnFrameBuffersStatus) {
    make<PostProcess>("shaders:invert");  // the screen target has its size now
    headless->resize(0, 0);
    test::TraceLines traces;
    auto pass = make<PostProcess>("shaders:invert");
    EXPECT_EQ(pass->screenWidth, 0);
    EXPECT_EQ(traces.lines, (std::vector<std::string>{"FRAMEBUFFER_INCOMPLETE_ATTACHMENT"}));
}

TEST_F(PostProcessTest, AMissingOrFailingShaderRaisesWithGLsLogAfterTheTraceLines) {
    const struct {
        const char* asset;
        const char* error;  // the start of the error's text
        size_t traced;      // GL's log first, then the link's status lines
    } cases[] = {
        {"shaders:nothing", "There is no shader text asset \"shaders:nothing\".", 0},
        {"shaders:broken", "Shader did not compile: ", 1},
        {"shaders:unlinked", "Shader program did not link: ", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        test::TraceLines traces;
        try {
            make<PostProcess>(c.asset);
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            const std::string text = e.what();
            ASSERT_EQ(text.rfind(c.error, 0), 0u) << text;
            if (c.traced == 0) {
                // No GL at work: only the assets' word that the shader is missing.
                EXPECT_EQ(traces.lines, std::vector<std::string>{"Warning: no text asset \"" + std::string(c.asset) +
                                                                 "\" in any asset library"});
                continue;
            }
            ASSERT_EQ(traces.lines.size(), c.traced);
            const std::string log = text.substr(std::string(c.error).size());
            EXPECT_FALSE(log.empty());
            EXPECT_EQ(traces.lines[0], log);
        }
        if (c.traced == 3) {
            EXPECT_EQ(traces.lines[1], "VALIDATE_STATUS: 0");
            EXPECT_EQ(traces.lines[2], "ERROR: 0");
        }
    }
}

TEST_F(PostProcessTest, ItsGLObjectsGoWithItsLastReference) {
    auto pass = make<PostProcess>("shaders:invert");
    auto next = make<PostProcess>("shaders:halve");
    pass->set_to(next);
    const GLuint framebuffer = pass->framebuffer->id(), texture = pass->texture->id();
    const GLuint renderbuffer = pass->renderbuffer->id(), buffer = pass->buffer->id();
    const GLuint program = pass->postProcessShader->program->id(), nextFramebuffer = next->framebuffer->id();
    ASSERT_TRUE(glIsFramebuffer(framebuffer) && glIsTexture(texture) && glIsRenderbuffer(renderbuffer) &&
                glIsBuffer(buffer) && glIsProgram(program));
    // The pass that renders into the next one keeps that one's frame buffer while it lives.
    next = nullptr;
    EXPECT_TRUE(glIsFramebuffer(nextFramebuffer));
    pass = nullptr;
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(glIsRenderbuffer(renderbuffer));
    EXPECT_FALSE(glIsBuffer(buffer));
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_FALSE(glIsFramebuffer(nextFramebuffer));
}

// GL keeps the first error until it is read: only a draw into an incomplete frame buffer may
// come out of a render as a trace line, and enabling TEXTURE_2D (no OpenGL ES 2.0 capability)
// must not leave an error in front of it.
TEST_F(PostProcessTest, ARenderReportsOnlyAnInvalidFrameBufferOperation) {
    auto pass = make<PostProcess>("shaders:invert");
    headless->resize(0, 0);
    Ref<PostProcess> empty;
    {
        test::TraceLines construction;  // reports its frame buffer incomplete, as shown above
        empty = make<PostProcess>("shaders:invert");
    }
    const struct {
        Ref<PostProcess> to;
        int32_t pending;  // an error left by earlier GL work, or none
        std::vector<std::string> traced;
    } cases[] = {
        {empty, platform::GL::NO_ERROR, {"INVALID_FRAMEBUFFER_OPERATION!!"}},
        {nullptr, platform::GL::NO_ERROR, {}},
        {nullptr, platform::GL::INVALID_ENUM, {}},
    };
    for (const auto& c : cases) {
        pass->set_to(c.to);
        if (c.pending != platform::GL::NO_ERROR) platform::GL::enable(platform::GL::RGBA);  // no capability
        test::TraceLines traces;
        pass->render(nullptr);
        EXPECT_EQ(traces.lines, c.traced);
        EXPECT_EQ(platform::GL::getError(), platform::GL::NO_ERROR);  // read by the render
    }
}
