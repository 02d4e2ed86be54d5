/*
 * Keeps one process-wide registry of FontFace objects, keyed by lowercased family name, and
 * answers Font's static queries from it. The registry is built on first use from the two bundled
 * font resources. Later fonts come from files, embedded font classes or raw bytes, and all of them
 * pass through add. A Font instance holds only names, and drawing code gets the actual face from
 * face(), which falls back when the family is unknown.
 */
#include "platform/text/Font.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "platform/assets/Resources.h"
#include "platform/text/FontFace.h"

namespace platform {
namespace {

std::string folded(const std::string& s) {
    std::string r = s;
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return r;
}

struct Registry {
    std::map<std::string, std::unique_ptr<FontFace>> faces;  // by folded family
    std::vector<std::string> order;                          // families in registration order
};

// Returns the family the bytes name, or empty when FontFace::load rejects them. When the
// lowercased name is already present, the new face is destroyed here and the first one stays. The
// family is still returned, so registering a duplicate looks like success.
std::string add(Registry& r, std::vector<uint8_t> bytes) {
    auto face = FontFace::load(std::move(bytes));
    if (!face) return {};
    std::string family = face->family();
    std::string key = folded(family);
    if (!r.faces.count(key)) {
        r.faces.emplace(key, std::move(face));
        r.order.push_back(family);
    }
    return family;
}

Registry& registry() {
    // Built once, on the first call, as a function-local static. A bundled resource that
    // findResource cannot find is skipped, so the registry may start with fewer than two faces.
    static Registry r = [] {
        Registry reg;
        for (const char* name : {"velder/fonts/nokiafc22.ttf", "velder/fonts/monsterrat.ttf"})
            if (const Resource* res = findResource(name))
                add(reg, std::vector<uint8_t>(res->bytes.begin(), res->bytes.end()));
        return reg;
    }();
    return r;
}

std::vector<uint8_t> resourceBytes(const runtime::ClassInfo& cls) {
    std::string name = cls.readStatic("resourceName").toString();
    const Resource* res = findResource(name);
    if (!res) throw runtime::Error("No font resource " + name + " for " + cls.name());
    return {res->bytes.begin(), res->bytes.end()};
}

}  // namespace

RUNTIME_DEFINE_CLASS(Font) {
    return runtime::ClassBuilder<Self>("platform.text.Font", &runtime::Object::staticClass())
        .constructor<std::string>()
        .field(RT(fontName))
        .field(RT(fontStyle))
        .field(RT(fontType));
}

Font::Font(const std::string& filename) {
    if (filename.empty()) return;
    std::ifstream in(filename, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fontName = registerFontData(std::move(bytes));
    if (!fontName.empty()) {
        fontStyle = "regular";
        fontType = "embedded";
    }
}

void Font::init() {
    if (!fontName.empty()) return;
    std::string resource = classInfo().readStatic("resourceName").toString();
    // A resourceName that is empty or is the text "null" counts as no resource, and init then
    // leaves the font unloaded instead of raising.
    const Resource* res = resource.empty() || resource == "null" ? nullptr : findResource(resource);
    if (!res) return;
    fontName = registerFontData({res->bytes.begin(), res->bytes.end()});
    if (!fontName.empty()) {
        fontStyle = "regular";
        fontType = "embedded";
    }
}

void Font::registerFont(const runtime::ClassInfo& fontClass) {
    if (registerFontData(resourceBytes(fontClass)).empty())
        throw runtime::Error("Not a font: " + fontClass.readStatic("resourceName").toString());
}

std::string Font::registerFontData(std::vector<uint8_t> bytes) { return add(registry(), std::move(bytes)); }

std::vector<runtime::Ref<Font>> Font::enumerateFonts(bool) {
    std::vector<runtime::Ref<Font>> fonts;
    for (const std::string& family : registry().order) {
        auto f = runtime::make<Font>();
        f->fontName = family;
        f->fontStyle = "regular";
        f->fontType = "embedded";
        fonts.push_back(f);
    }
    return fonts;
}

bool Font::hasFont(const std::string& family) { return registry().faces.count(folded(family)) != 0; }

FontFace& Font::face(const std::string& family) {
    Registry& r = registry();
    // Lookup order is the requested family, then FALLBACK_FAMILY, then the first face in key
    // order. An error is raised only when nothing is registered at all.
    if (auto it = r.faces.find(folded(family)); it != r.faces.end()) return *it->second;
    if (auto it = r.faces.find(folded(FALLBACK_FAMILY)); it != r.faces.end()) return *it->second;
    // Only when the bundled fonts are missing from the build: any face at all.
    if (r.faces.empty()) throw runtime::Error("No font available");
    return *r.faces.begin()->second;
}

}  // namespace platform
