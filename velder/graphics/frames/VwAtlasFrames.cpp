/*
 * Reads the frame descriptions written by five sprite-packing tools into lists of Entry values,
 * checks each one, and only then builds a collection for the graphic. readAtlas runs this sequence
 * for every public reader. It adds or finds the graphic and returns any borderless atlas
 * collection the graphic already has. Otherwise it runs the format's reader and adds every entry.
 * fail raises all errors as runtime::Error with the text "format, where: what". findFrame and
 * addBorder handle copies of a collection that differ by border, and getDimensions parses LibGDX
 * value lines.
 */
#include "velder/graphics/frames/VwAtlasFrames.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "runtime/Json.h"
#include "runtime/Number.h"
#include "runtime/Xml.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/math/VwMath.h"

namespace velder {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

namespace {

// One frame as a description gives it, read in full before any collection is made.
struct Entry {
    // The region as it lies in the atlas image. The TexturePacker JSON and LibGDX readers swap a
    // rotated frame's width and height into this layout.
    double x = 0, y = 0, width = 0, height = 0;
    // The size of the untrimmed picture that the region is painted into.
    double sourceWidth = 0, sourceHeight = 0;
    // Where the region's top-left corner sits inside the source size.
    double offsetX = 0, offsetY = 0;
    std::optional<std::string> name;
    // Degrees: -90 for a rotated TexturePacker or Sparrow frame, 90 for a rotated LibGDX frame, 0
    // otherwise.
    int32_t angle = 0;
    bool flipX = false, flipY = false;
};

[[noreturn]] void fail(const std::string& format, const std::string& where, const std::string& what) {
    // Example: "Sparrow XML, frame \"hero\": negative width or height".
    throw runtime::Error(format + ", " + where + ": " + what);
}

std::string quoted(const std::string& name) { return "frame \"" + name + "\""; }

// Whether a width × height region could lie in a decoded image. Painting a frame makes a bitmap of
// its source size, so a description may not ask for more than an image could hold.
bool fitsAnImage(double width, double height) {
    const double most = double(platform::BitmapData::MAX_IMAGE_PIXELS);
    // Each side and their product must stay within the limit, so two sides that each fit can still
    // fail together. The absolute values also cover negative source sizes, which checkSize does
    // not reject.
    return std::abs(width) <= most && std::abs(height) <= most && std::abs(width) * std::abs(height) <= most;
}

std::string sizeText(double width, double height) {
    return runtime::formatFloat(width) + " x " + runtime::formatFloat(height);
}

void checkSize(const std::string& format, const std::string& where, const Entry& e) {
    // NaN and infinities are rejected first, because NaN would slip through the sign and size
    // comparisons below.
    for (double value : {e.x, e.y, e.width, e.height, e.sourceWidth, e.sourceHeight, e.offsetX, e.offsetY})
        if (!std::isfinite(value)) fail(format, where, "a position, size or offset is not a finite number");
    // Only the region's size is checked for sign; a negative source size passes if its magnitude
    // fits.
    if (e.width < 0 || e.height < 0) fail(format, where, "negative width or height");
    const std::string limit =
        " is more than an image may hold (" + std::to_string(platform::BitmapData::MAX_IMAGE_PIXELS) + " pixels)";
    if (!fitsAnImage(e.width, e.height)) fail(format, where, "size " + sizeText(e.width, e.height) + limit);
    if (!fitsAnImage(e.sourceWidth, e.sourceHeight))
        fail(format, where, "source size " + sizeText(e.sourceWidth, e.sourceHeight) + limit);
}

void addEntry(VwAtlasFrames& frames, const Entry& e) {
    frames.addAtlasFrame(VwRect::get(e.x, e.y, e.width, e.height), VwPoint::get(e.sourceWidth, e.sourceHeight),
                         VwPoint::get(e.offsetX, e.offsetY), e.name, e.angle, e.flipX, e.flipY);
}

// The text of the text asset named by the description, or the description itself.
std::string descriptionText(const std::string& description) {
    // If the asset exists but yields no text, the identifier itself is read as the description.
    if (platform::Assets::exists(description))
        if (auto text = platform::Assets::getText(description)) return *text;
    return description;
}

std::string_view trim(std::string_view s) {
    const char* blanks = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // The length runs from the first to the last non-blank character inclusive; an all-blank view
    // gives an empty view.
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// The lines of the text without white space at either end; `skipped` counts the lines dropped
// before the first, so that messages give the line number in the whole text.
std::vector<std::string_view> splitLines(std::string_view whole, size_t& skipped) {
    const std::string_view text = trim(whole);
    skipped = text.empty() ? 0 : std::count(whole.begin(), whole.begin() + (text.data() - whole.data()), '\n');
    std::vector<std::string_view> lines;
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        // Lines keep any '\r' of CRLF endings; readLibGdx strips it, and the other readers trim.
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // Even an empty text gives one empty line, never zero lines.
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

// Reads the entries first, so that a description that fails leaves the graphic as it was.
template <class Read>
Ref<VwAtlasFrames> readAtlas(const Dynamic& source, bool hasDescription, Read read) {
    // An existing collection is sought only with no border, as findFrame defaults to 0 × 0. If one
    // is found, it is returned without reading the description, even when that description
    // differs.
    auto graphic = VwG::bitmap->add(source, false);
    if (!graphic) return nullptr;
    if (auto found = VwAtlasFrames::findFrame(graphic)) return found;
    // A missing description with no existing collection gives null, not an error.
    if (!hasDescription) return nullptr;
    const std::vector<Entry> entries = read();
    auto frames = make<VwAtlasFrames>(graphic);
    // The collection is made only after every entry has been read and checked, so a throwing
    // reader leaves no half-filled collection.
    for (const Entry& entry : entries) addEntry(*frames, entry);
    return frames;
}

// --- TexturePacker JSON

const char* const TP_JSON = "TexturePacker JSON";

double jsonNumber(const Ref<runtime::Record>& object, const char* key) {
    const Dynamic value = object->get(key);
    // A missing or non-numeric key reads as 0.
    return value.isNumber() ? value.toFloat() : 0;
}

Entry texturePackerEntry(const std::string& name, const Dynamic& data) {
    const std::string where = quoted(name);
    auto entry = data.asRecord();
    if (!data.isRecord() || !entry) fail(TP_JSON, where, "the entry is not an object");
    Ref<runtime::Record> parts[3];
    const char* keys[3] = {"frame", "sourceSize", "spriteSourceSize"};
    for (int i = 0; i < 3; ++i) {
        const Dynamic part = entry->get(keys[i]);
        // All three sub-objects are required; "rotated" is optional.
        if (!part.isRecord()) fail(TP_JSON, where, std::string("\"") + keys[i] + "\" is missing or not an object");
        parts[i] = part.asRecord();
    }
    const Dynamic rotatedValue = entry->get("rotated");
    const bool rotated =
        rotatedValue.isBool() ? rotatedValue.toBool() : rotatedValue.isNumber() && rotatedValue.toInt() != 0;
    const auto& [frame, sourceSize, spriteSourceSize] = parts;
    Entry e;
    e.name = name;
    e.x = jsonNumber(frame, "x");
    e.y = jsonNumber(frame, "y");
    // For a rotated frame, w and h give the upright size, so they are swapped for the region in
    // the image. Example: w 20, h 50 gives region width 50 and height 20.
    e.width = jsonNumber(frame, rotated ? "h" : "w");
    e.height = jsonNumber(frame, rotated ? "w" : "h");
    e.sourceWidth = jsonNumber(sourceSize, "w");
    e.sourceHeight = jsonNumber(sourceSize, "h");
    // Only spriteSourceSize's position is used; its w and h are ignored.
    e.offsetX = jsonNumber(spriteSourceSize, "x");
    e.offsetY = jsonNumber(spriteSourceSize, "y");
    e.angle = rotated ? -90 : 0;
    checkSize(TP_JSON, where, e);
    return e;
}

std::vector<Entry> readTexturePackerJson(const Dynamic& description) {
    Dynamic data = description;
    if (description.isString()) {
        try {
            data = runtime::parseJson(descriptionText(description.asString()));
        } catch (const runtime::Error& e) {
            // A parse failure is raised again with the format name and "text" as its place.
            fail(TP_JSON, "text", e.what());
        }
    }
    std::vector<Entry> entries;
    // A description without a "frames" array or object yields no entries and so an empty
    // collection, not an error.
    const Dynamic frames = data.isRecord() ? data.asRecord()->get("frames") : Dynamic();
    if (frames.isArray()) {
        for (const Dynamic& item : frames.asArray()->items) {
            const Dynamic name = item.isRecord() ? item.asRecord()->get("filename") : Dynamic();
            // In the array form, a non-string filename is turned into text with toString.
            entries.push_back(texturePackerEntry(name.isString() ? name.asString() : name.toString(), item));
        }
    } else if (frames.isRecord()) {
        // In the object form, each key is the frame's name.
        for (const auto& [name, item] : frames.asRecord()->fields()) entries.push_back(texturePackerEntry(name, item));
    }
    return entries;
}

// --- the two XML shapes

runtime::XmlElement parseRoot(const char* format, const std::string& text) {
    try {
        if (auto root = runtime::parseXml(text)) return std::move(*root);
    } catch (const runtime::Error& e) {
        fail(format, "text", e.what());
    }
    // Both a parse error and a text with no root element end here; fail never returns, so no value
    // follows.
    fail(format, "text", "no XML element");
}

double xmlDecimal(const char* format, const std::string& where, const std::string& attribute,
                  const std::string& value) {
    const double number = runtime::parseFloat(value);
    // Only NaN is rejected here; infinities are left to checkSize.
    if (std::isnan(number)) fail(format, where, "attribute " + attribute + " is not a number");
    return number;
}

int32_t xmlInteger(const char* format, const std::string& where, const std::string& attribute,
                   const std::string& value) {
    const auto number = runtime::parseInt(value);
    // A value parseInt cannot read is an error rather than 0.
    if (!number) fail(format, where, "attribute " + attribute + " is not a number");
    return *number;
}

const char* const SPARROW = "Sparrow XML";

std::vector<Entry> readSparrow(const std::string& text) {
    const runtime::XmlElement root = parseRoot(SPARROW, text);
    std::vector<Entry> entries;
    int32_t index = 0;
    for (const runtime::XmlElement& element : root.children) {
        if (element.name != "SubTexture") continue;
        // index counts only SubTexture elements, so an unnamed third SubTexture is reported as
        // "SubTexture 3".
        ++index;
        const std::string* name = element.attribute("name");
        const std::string where = name ? quoted(*name) : "SubTexture " + std::to_string(index);
        auto required = [&](const char* attribute) -> const std::string& {
            const std::string* value = element.attribute(attribute);
            if (!value) fail(SPARROW, where, element.name + " is missing attribute " + attribute);
            return *value;
        };
        auto decimal = [&](const char* attribute) {
            return xmlDecimal(SPARROW, where, attribute, required(attribute));
        };
        auto integer = [&](const char* attribute) {
            return xmlInteger(SPARROW, where, attribute, required(attribute));
        };
        auto flag = [&](const char* attribute) {
            const std::string* value = element.attribute(attribute);
            // Only the exact text "true" sets a flag; "True" or "1" does not.
            return value && *value == "true";
        };
        Entry e;
        e.name = required("name");
        e.x = decimal("x");
        e.y = decimal("y");
        e.width = decimal("width");
        e.height = decimal("height");
        // The presence of frameX alone marks a trimmed frame; frameY, frameWidth and frameHeight
        // then become required.
        const bool trimmed = element.attribute("frameX") != nullptr;
        const bool rotated = flag("rotated");
        double sizeX = 0, sizeY = 0, sizeWidth = e.width, sizeHeight = e.height;
        if (trimmed) {
            // Trim values must be integers, while x, y, width and height may be decimals.
            sizeX = integer("frameX");
            sizeY = integer("frameY");
            sizeWidth = integer("frameWidth");
            sizeHeight = integer("frameHeight");
        }
        // frameX places the source relative to the region, so the offset is its negation. Example:
        // frameX -3 gives offsetX 3.
        e.offsetX = -sizeX;
        e.offsetY = -sizeY;
        // An untrimmed rotated frame takes its source size as the region's sides swapped: a 50 ×
        // 20 region gives a source of 20 × 50. A trimmed frame's frameWidth and frameHeight are
        // used as given.
        e.sourceWidth = rotated && !trimmed ? sizeHeight : sizeWidth;
        e.sourceHeight = rotated && !trimmed ? sizeWidth : sizeHeight;
        e.angle = rotated ? -90 : 0;
        e.flipX = flag("flipX");
        e.flipY = flag("flipY");
        checkSize(SPARROW, where, e);
        entries.push_back(e);
    }
    return entries;
}

const char* const TP_XML = "TexturePacker XML";

std::vector<Entry> readTexturePackerXml(const std::string& text) {
    const runtime::XmlElement root = parseRoot(TP_XML, text);
    std::vector<Entry> entries;
    int32_t index = 0;
    for (const runtime::XmlElement& element : root.children) {
        // Every child is counted whatever its element name, and the position appears in messages
        // for frames without "n".
        ++index;
        const std::string* name = element.attribute("n");
        const std::string where = name ? quoted(*name) : element.name + " " + std::to_string(index);
        auto integer = [&](const char* attribute) -> double {
            const std::string* value = element.attribute(attribute);
            // A missing attribute reads as 0, while one present but unreadable is an error.
            return value ? xmlInteger(TP_XML, where, attribute, *value) : 0;
        };
        Entry e;
        // Without "n" the entry stays unnamed.
        if (name) e.name = *name;
        e.x = integer("x");
        e.y = integer("y");
        e.width = integer("w");
        e.height = integer("h");
        const std::string* r = element.attribute("r");
        // Only r="y" means rotated, and width and height are not swapped for it.
        e.angle = r && *r == "y" ? -90 : 0;
        // If either oX or oY is present, all four are read, and any that are missing read as 0,
        // including oW and oH.
        if (element.attribute("oX") || element.attribute("oY")) {
            e.offsetX = integer("oX");
            e.offsetY = integer("oY");
            e.sourceWidth = integer("oW");
            e.sourceHeight = integer("oH");
        } else {
            e.sourceWidth = e.width;
            e.sourceHeight = e.height;
        }
        checkSize(TP_XML, where, e);
        entries.push_back(e);
    }
    return entries;
}

// --- the two text formats

const char* const LIBGDX = "LibGDX atlas";

std::vector<Entry> readLibGdx(const std::string& text) {
    size_t skipped = 0;
    std::vector<std::string_view> lines = splitLines(text, skipped);
    // Gives the 1-based line number in the whole text, counting the blank lines trimmed from the
    // start.
    auto where = [&](size_t index) { return "line " + std::to_string(skipped + index + 1); };
    // Lines written with CRLF read as with LF.
    for (std::string_view& line : lines)
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A fourth line containing "repeat:" marks a four-line header; otherwise five lines are
    // skipped.
    const size_t header = lines.size() >= 4 && lines[3].find("repeat:") != std::string_view::npos ? 4 : 5;
    // splitLines always returns at least one line, so the message can name the last line read.
    if (lines.size() < header) fail(LIBGDX, where(lines.size() - 1), "the text ends inside its header");
    std::vector<Entry> entries;
    std::vector<int32_t> xy(2), size(2), orig(2), offset(2);
    auto dimensions = [](std::string_view line, std::vector<int32_t>& into) {
        VwAtlasFrames::getDimensions(std::string(line), into);
        return std::pair<double, double>(into[0], into[1]);
    };
    // Each frame takes exactly seven lines, and only the first six are read. A trailing block with
    // fewer than seven lines is ignored without an error.
    for (size_t first = header; first + 7 <= lines.size(); first += 7) {
        Entry e;
        e.name = std::string(lines[first]);
        // Any "true" on the rotate line marks the frame as rotated.
        const bool rotated = lines[first + 1].find("true") != std::string_view::npos;
        const auto [x, y] = dimensions(lines[first + 2], xy);
        const auto [w, h] = dimensions(lines[first + 3], size);
        const auto [ow, oh] = dimensions(lines[first + 4], orig);
        const auto [ox, oy] = dimensions(lines[first + 5], offset);
        e.x = x;
        e.y = y;
        // The size line gives the upright size, so a rotated frame's sides are swapped for the
        // region.
        e.width = rotated ? h : w;
        e.height = rotated ? w : h;
        e.angle = rotated ? 90 : 0;
        e.sourceWidth = ow;
        e.sourceHeight = oh;
        e.offsetX = ox;
        // The offset line measures from the bottom, so it is turned into a top-based value.
        // Example: orig height 100, offset y 10 and size height 60 give offsetY 100 − 10 − 60 =
        // 30.
        e.offsetY = oh - oy - h;
        // Errors are reported at the frame's size line.
        checkSize(LIBGDX, where(first + 3), e);
        entries.push_back(e);
    }
    return entries;
}

const char* const SPRITE_SHEET_PACKER = "SpriteSheetPacker";

// Each non-blank line reads "name = x y width height". Text after a second '=' is dropped, and
// there is no offset or rotation. Example: "hero = 10 20 32 48" gives a 32 × 48 region at 10, 20.
std::vector<Entry> readSpriteSheetPacker(const std::string& text) {
    std::vector<Entry> entries;
    size_t skipped = 0;
    const std::vector<std::string_view> lines = splitLines(text, skipped);
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        if (trim(line).empty()) continue;
        const std::string where = "line " + std::to_string(skipped + index + 1);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) fail(SPRITE_SHEET_PACKER, where, "no \"=\"");
        const size_t next = line.find('=', equals + 1);
        const std::string_view values =
            trim(line.substr(equals + 1, next == std::string_view::npos ? std::string_view::npos : next - equals - 1));
        double fields[4] = {0, 0, 0, 0};
        size_t start = 0;
        for (double& field : fields) {
            // A start past the end means the last piece has been read, so the remaining fields
            // stay 0. Example: "a = 1 2" gives 1, 2, 0, 0.
            if (start > values.size()) break;
            // The values are split on single spaces, so two spaces in a row leave an empty piece
            // that still takes one of the four fields.
            const size_t space = values.find(' ', start);
            field = runtime::parseInt(
                        values.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start))
                        .value_or(0);
            start = space == std::string_view::npos ? values.size() + 1 : space + 1;
        }
        Entry e;
        e.name = std::string(trim(line.substr(0, equals)));
        e.x = fields[0];
        e.y = fields[1];
        // The source size equals the region, since this format has no trimming.
        e.width = e.sourceWidth = fields[2];
        e.height = e.sourceHeight = fields[3];
        checkSize(SPRITE_SHEET_PACKER, where, e);
        entries.push_back(e);
    }
    return entries;
}

}  // namespace

VwAtlasFrames::VwAtlasFrames(const Ref<VwGraphic>& parent, const Ref<VwPoint>& border)
    : VwFramesCollection(parent, VwFrameCollectionType::ATLAS(), border) {}

Ref<VwAtlasFrames> VwAtlasFrames::fromTexturePackerJson(const Dynamic& source, const Dynamic& description) {
    // A null description counts as none; any other value, string or parsed JSON, is read.
    return readAtlas(source, !description.isNull(), [&] { return readTexturePackerJson(description); });
}

Ref<VwAtlasFrames> VwAtlasFrames::fromSparrow(const Dynamic& source, const std::optional<std::string>& description) {
    // The description is dereferenced only inside the reader, which readAtlas runs only after
    // has_value was checked.
    return readAtlas(source, description.has_value(), [&] { return readSparrow(descriptionText(*description)); });
}

Ref<VwAtlasFrames> VwAtlasFrames::fromTexturePackerXml(const Dynamic& source,
                                                       const std::optional<std::string>& description) {
    return readAtlas(source, description.has_value(),
                     [&] { return readTexturePackerXml(descriptionText(*description)); });
}

Ref<VwAtlasFrames> VwAtlasFrames::fromLibGdx(const Dynamic& source, const std::optional<std::string>& description) {
    return readAtlas(source, description.has_value(), [&] { return readLibGdx(descriptionText(*description)); });
}

Ref<VwAtlasFrames> VwAtlasFrames::fromSpriteSheetPacker(const Dynamic& source,
                                                        const std::optional<std::string>& description) {
    return readAtlas(source, description.has_value(),
                     [&] { return readSpriteSheetPacker(descriptionText(*description)); });
}

Ref<VwAtlasFrames> VwAtlasFrames::findFrame(const Ref<VwGraphic>& graphic, const Ref<VwPoint>& border) {
    // Returns the first atlas collection of the graphic whose border matches within VwMath's
    // tolerance; no border means 0 × 0.
    if (!graphic) return nullptr;
    const double bx = border ? border->x() : 0, by = border ? border->y() : 0;
    for (const auto& collection : graphic->getFramesCollections(VwFrameCollectionType::ATLAS())) {
        auto atlas = runtime::cast<VwAtlasFrames>(collection);
        // Collections of the atlas type that are not VwAtlasFrames are skipped.
        if (atlas && VwMath::equal(atlas->border->x(), bx) && VwMath::equal(atlas->border->y(), by)) return atlas;
    }
    return nullptr;
}

void VwAtlasFrames::texturePackerHelper(const std::string& frameName, const Dynamic& frameData,
                                        const Ref<VwAtlasFrames>& frames) {
    // Applies the same checks as a full read, so a bad entry throws before anything is added.
    // frames must not be null.
    addEntry(*frames, texturePackerEntry(frameName, frameData));
}

std::vector<int32_t>& VwAtlasFrames::getDimensions(const std::string& line, std::vector<int32_t>& size) {
    // Example: "xy: 12, 34" gives [12, 34]. A line with no colon or comma, or with the comma
    // before the colon, gives [0, 0], and an unreadable number gives 0.
    size.resize(2);
    const size_t colon = line.find(':');
    const size_t comma = line.find(',');
    if (colon == std::string::npos || comma == std::string::npos || comma < colon) {
        size[0] = size[1] = 0;
        return size;
    }
    size[0] = runtime::parseInt(std::string_view(line).substr(colon + 1, comma - colon - 1)).value_or(0);
    size[1] = runtime::parseInt(std::string_view(line).substr(comma + 1)).value_or(0);
    return size;
}

Ref<VwFramesCollection> VwAtlasFrames::addBorder(const Ref<VwPoint>& extra) {
    // The new border is the current one plus the extra. Example: 1 × 1 with extra 2 × 0 gives 3 ×
    // 1.
    auto total = VwPoint::get(border->x() + extra->x(), border->y() + extra->y());
    const Ref<VwGraphic> graphic = parent.lock();
    if (auto found = findFrame(graphic, total)) {
        // The point made for the search is handed back with put when an existing collection is
        // returned; otherwise it becomes the new collection's border.
        total->put();
        return found;
    }
    auto atlas = make<VwAtlasFrames>(graphic, total);
    // Each frame of this collection goes through setBorderTo with the extra border only, and the
    // result is pushed into the new collection.
    for (const auto& frame : frames) atlas->pushFrame(frame->setBorderTo(extra));
    return atlas;
}

// Registers the class with the runtime: the parsers and findFrame as static functions, addBorder
// as a method.
RUNTIME_DEFINE_CLASS(VwAtlasFrames) {
    return runtime::ClassBuilder<Self>("velder.graphics.frames.VwAtlasFrames", &VwFramesCollection::staticClass())
        .constructor<Ref<VwGraphic>, Ref<VwPoint>>()
        .method(RT(addBorder))
        .staticFunction(RT(fromTexturePackerJson))
        .staticFunction(RT(fromSparrow))
        .staticFunction(RT(fromTexturePackerXml))
        .staticFunction(RT(fromLibGdx))
        .staticFunction(RT(fromSpriteSheetPacker))
        .staticFunction(RT(findFrame))
        .staticFunction(RT(texturePackerHelper));
}

}  // namespace velder
