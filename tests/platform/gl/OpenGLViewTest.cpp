/*
 * Renders a headless stage that holds a red bitmap and an OpenGLView, then reads pixels back from
 * the backend's frame buffer to check what the view's render callback drew and where. The fixture
 * builds the same scene for each test. A test assigns view->render to draw with GL calls, using
 * program to compile and link a fragment shader against the shared vertex shader and drawQuad to
 * fill part of clip space. The last test runs in a child process with no EGL driver and checks the
 * error OpenGLView raises.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Bitmap.h"
#include "platform/gl/GL.h"
#include "platform/gl/OpenGLView.h"
#include "runtime/Error.h"

using namespace platform;
using runtime::make;
using runtime::Ref;

namespace {

// Opaque ARGB values, compared directly with what getPixel32 returns.
constexpr uint32_t BLACK = 0xFF000000, RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;

// A Bitmap filled with one colour, ready to add to the display list.
Ref<Bitmap> solid(int w, int h, uint32_t argb) { return make<Bitmap>(make<BitmapData>(w, h, true, argb)); }

// Maps clip coordinates -1..1 to texture coordinates 0..1, so the quad's lower-left corner samples
// (0,0).
const char* const VERTEX = R"(attribute vec2 aVertex;
varying vec2 vTexCoord;
void main() {
    vTexCoord = aVertex * 0.5 + 0.5;
    gl_Position = vec4(aVertex, 0.0, 1.0);
})";

Ref<GLShader> compiled(int32_t type, const std::string& source) {
    auto shader = GL::createShader(type);
    GL::shaderSource(shader, source);
    GL::compileShader(shader);
    // EXPECT rather than ASSERT because this helper returns a value; a failed compile prints the
    // info log and the test goes on with the bad shader.
    EXPECT_NE(GL::getShaderParameter(shader, GL::COMPILE_STATUS), 0) << GL::getShaderInfoLog(shader);
    return shader;
}

Ref<GLProgram> program(const std::string& fragment) {
    auto p = GL::createProgram();
    GL::attachShader(p, compiled(GL::VERTEX_SHADER, VERTEX));
    GL::attachShader(p, compiled(GL::FRAGMENT_SHADER, fragment));
    GL::linkProgram(p);
    EXPECT_NE(GL::getProgramParameter(p, GL::LINK_STATUS), 0) << GL::getProgramInfoLog(p);
    return p;
}

// Draws the program over the clip-space rectangle from (x0, y0) to (x1, y1) into the bound frame buffer.
void drawQuad(const Ref<GLProgram>& p, const Ref<Rectangle>& rect, float x0, float y0, float x1, float y1) {
    auto buffer = GL::createBuffer();
    GL::bindBuffer(GL::ARRAY_BUFFER, buffer);
    GL::bufferData(GL::ARRAY_BUFFER, {x0, y0, x1, y0, x0, y1, x1, y1}, GL::STATIC_DRAW);
    GL::useProgram(p);
    const int32_t slot = GL::getAttribLocation(p, "aVertex");
    GL::enableVertexAttribArray(slot);
    // Two floats per vertex, 8 bytes apart, starting at offset 0 of the bound buffer.
    GL::vertexAttribPointer(slot, 2, GL::FLOAT, false, 8, 0);
    // The viewport covers the rectangle handed to the render callback, so clip space -1..1 spans
    // all of it.
    GL::viewport(0, 0, static_cast<int32_t>(rect->width), static_cast<int32_t>(rect->height));
    GL::drawArrays(GL::TRIANGLE_STRIP, 0, 4);
    GL::disableVertexAttribArray(slot);
    // Unbinding the buffer and program leaves no GL state behind for whatever is drawn after the
    // view.
    GL::bindBuffer(GL::ARRAY_BUFFER, nullptr);
    GL::useProgram(nullptr);
}

// A headless 40 × 40 stage, black, with a red band over its top half.
class OpenGLViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless = HeadlessBackend::install();
        Lib::create(nullptr, 40, 40, 60, 0x000000);
        root = Lib::current();
        root->addChild(solid(40, 20, RED));
        view = make<OpenGLView>();
        // The view is added after the red bitmap, so whatever it draws lands over the band.
        root->addChild(view);
    }
    // A test may leave its own frame buffer bound; unbinding it sends the next test's frames to
    // the default target.
    void TearDown() override { GL::bindFramebuffer(GL::FRAMEBUFFER, nullptr); }
    // Reads one ARGB pixel from the headless backend's frame buffer.
    uint32_t pixel(int x, int y) { return headless->frameBuffer().getPixel32(x, y); }

    Ref<HeadlessBackend> headless;
    Ref<Sprite> root;
    Ref<OpenGLView> view;
};

}  // namespace

TEST_F(OpenGLViewTest, WithoutARenderFunctionThePictureComesBackAsItWas) {
    EXPECT_EQ(pixel(5, 0), RED);
    EXPECT_EQ(pixel(5, 19), RED);
    // Row 19 is the last red one because the bitmap is 20 pixels tall.
    EXPECT_EQ(pixel(5, 20), BLACK);
    EXPECT_EQ(pixel(39, 39), BLACK);
}

TEST_F(OpenGLViewTest, ANullFrameBufferIsTheScreenTargetAndWhatItShowsCountsFromTheBottom) {
    Ref<Rectangle> seen;
    view->render = [&](Ref<Rectangle> rect) {
        seen = rect;
        GL::bindFramebuffer(GL::FRAMEBUFFER, nullptr);
        EXPECT_EQ(GL::checkFramebufferStatus(GL::FRAMEBUFFER), GL::FRAMEBUFFER_COMPLETE);
        // The lower half of clip space: the bottom of the picture.
        drawQuad(program("void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }"), rect, -1, -1, 1, 0);
    };
    root->addChild(solid(10, 10, BLUE));  // drawn after the view, over its picture
    EXPECT_EQ(pixel(0, 0), BLUE);
    EXPECT_EQ(pixel(20, 10), RED);
    EXPECT_EQ(pixel(20, 19), RED);
    // GL counts y from the bottom, so clip y -1..0 fills rows 20 to 39 in these top-down pixel
    // coordinates, while the rows above keep the red band.
    EXPECT_EQ(pixel(20, 20), GREEN);
    EXPECT_EQ(pixel(39, 39), GREEN);
    ASSERT_TRUE(seen);
    // The callback receives the view's area, here the whole 40 × 40 stage.
    EXPECT_EQ(seen->width, 40);
    EXPECT_EQ(seen->height, 40);
}

TEST_F(OpenGLViewTest, TheBoundFrameBuffersTextureTakesThePictureWhenTheRendererReachesTheView) {
    auto framebuffer = GL::createFramebuffer();
    auto texture = GL::createTexture();
    GL::bindFramebuffer(GL::FRAMEBUFFER, framebuffer);
    GL::bindTexture(GL::TEXTURE_2D, texture);
    GL::texImage2D(GL::TEXTURE_2D, 0, GL::RGB, 40, 40, 0, GL::RGB, GL::UNSIGNED_BYTE);
    GL::texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MIN_FILTER, GL::NEAREST);
    GL::texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MAG_FILTER, GL::NEAREST);
    // Attaching the texture as colour target makes the frame buffer complete; the texture is
    // unbound afterwards so only the render callback binds it again.
    GL::framebufferTexture2D(GL::FRAMEBUFFER, GL::COLOR_ATTACHMENT0, GL::TEXTURE_2D, texture, 0);
    ASSERT_EQ(GL::checkFramebufferStatus(GL::FRAMEBUFFER), GL::FRAMEBUFFER_COMPLETE);
    GL::bindTexture(GL::TEXTURE_2D, nullptr);
    // The texture drawn onto the screen turned upside down: the red band moves to the bottom.
    view->render = [&](Ref<Rectangle> rect) {
        // Switching to the default frame buffer before drawing sends the textured quad to the
        // screen rather than back into the texture being sampled.
        GL::bindFramebuffer(GL::FRAMEBUFFER, nullptr);
        GL::bindTexture(GL::TEXTURE_2D, texture);
        drawQuad(program("precision mediump float; varying vec2 vTexCoord; uniform sampler2D uImage0;"
                         "void main() { gl_FragColor = texture2D(uImage0, vec2(vTexCoord.x, 1.0 - vTexCoord.y)); }"),
                 rect, -1, -1, 1, 1);
        GL::bindTexture(GL::TEXTURE_2D, nullptr);
    };
    // Flipping vTexCoord.y inverts the captured picture, so the red half now fills rows 20 to 39
    // and the top is black.
    EXPECT_EQ(pixel(20, 0), BLACK);
    EXPECT_EQ(pixel(20, 19), BLACK);
    EXPECT_EQ(pixel(20, 20), RED);
    EXPECT_EQ(pixel(20, 39), RED);
}

TEST(OpenGLViewContextTest, WithoutAGLDriverAViewRaisesAClearError) {
    // The threadsafe style runs the death test in a freshly started copy of the test binary
    // instead of forking the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent.json", 1);
            try {
                // The environment variable, set only in the child, points the EGL vendor lookup at
                // a missing file so no driver loads, and constructing the view must then throw
                // runtime::Error.
                make<OpenGLView>();
            } catch (const runtime::Error& e) {
                std::fputs(e.what(), stderr);
                // Exit code 3 marks the expected exception, apart from 0 when nothing is thrown,
                // and the regex must match the printed message in full.
                std::exit(3);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "^No GL context: no surfaceless EGL display$");
}
