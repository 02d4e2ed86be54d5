#pragma once
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "tests/support/TraceLines.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/input/mouse/VwMouse.h"

namespace velder::test {

// The fragment stages the tests run, served as text assets "shaders:<name>".
class ShaderLibrary : public platform::AssetLibrary {
public:
    bool exists(const std::string& id, std::optional<platform::AssetType>) override { return sources().count(id); }
    std::optional<std::string> getText(const std::string& id) override {
        auto found = sources().find(id);
        if (found == sources().end()) return std::nullopt;
        return found->second;
    }

    static const std::map<std::string, std::string>& sources() {
        static const std::map<std::string, std::string> s = {
            {"invert", SAMPLER + "void main() { gl_FragColor = vec4(1.0 - texture2D(uImage0, vTexCoord).rgb, 1.0); }"},
            {"halve", SAMPLER + "void main() { gl_FragColor = vec4(texture2D(uImage0, vTexCoord).rgb * 0.5, 1.0); }"},
            {"time", PRECISION + "uniform float uTime; void main() { gl_FragColor = vec4(uTime, 0.0, 0.0, 1.0); }"},
            {"coords", PRECISION +
                           "varying vec2 vTexCoord; uniform vec2 uResolution;"
                           "void main() { gl_FragColor = vec4(vTexCoord, gl_FragCoord.y / uResolution.y, 1.0); }"},
            {"uniforms", PRECISION + "uniform float uRed; uniform float uGreen;"
                                     "void main() { gl_FragColor = vec4(uRed, uGreen, 0.0, 1.0); }"},
            {"broken", PRECISION + "void main() { gl_FragColor = vec4(undeclared, 1.0); }"},
            // Reads a varying that the fixed vertex stage never writes: compiles, does not link.
            {"unlinked", PRECISION + "varying vec3 vMissing; void main() { gl_FragColor = vec4(vMissing, 1.0); }"},
        };
        return s;
    }

private:
    static inline const std::string PRECISION = "precision mediump float;\n";
    static inline const std::string SAMPLER = PRECISION + "varying vec2 vTexCoord; uniform sampler2D uImage0;\n";
};

// Registers the shader library for the life of the guard.
struct ShaderAssets {
    ShaderAssets() { platform::Assets::registerLibrary("shaders", runtime::make<ShaderLibrary>()); }
    ~ShaderAssets() { platform::Assets::registerLibrary("shaders", nullptr); }
};

using testsupport::TraceLines;

// A 100 × 100 field of `back` with a 50 × 50 square of `square` in its top-left corner.
class SquareState : public VwState {
public:
    RUNTIME_CLASS(SquareState)
    static inline uint32_t back = 0xFF000000;
    static inline uint32_t square = 0xFFFF0000;
    void create() override {
        VwG::mouse()->set_visible(false);  // the drawn cursor would sit over the square
        VwG::camera->bgColor = back;
        auto s = runtime::make<VwSprite>(0, 0);
        s->makeGraphic(50, 50, square);
        add(s);
    }
};

// Whether two colours differ by at most one in each channel (GL rounds halves either way).
inline bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1) return false;
    return true;
}

}  // namespace velder::test
