#include "runtime/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "runtime/ClassInfo.h"

namespace runtime {
namespace {

using Json = nlohmann::ordered_json;

// Adds a field whose key the object does not hold yet. The ordered object's own insert looks for
// the key first, which makes writing a large record quadratic.
void append(Json& object, const std::string& key, Json value) {
    object.get_ref<Json::object_t&>().emplace_back(key, std::move(value));
}

// Turns values into nodes, refusing what the text could not hold whole: a value inside itself, or
// nesting the reader would refuse. Only the containers now open are remembered, so a value held
// twice side by side is written twice.
class NodeWriter {
public:
    Json node(const Dynamic& value) {
        switch (value.type()) {
            case Dynamic::Type::Null:
            case Dynamic::Type::Function:
                return nullptr;
            case Dynamic::Type::Bool:
                return value.toBool();
            case Dynamic::Type::Int:
                return value.toInt();
            case Dynamic::Type::Float: {
                double f = value.toFloat();
                return std::isfinite(f) ? Json(f) : Json(nullptr);
            }
            case Dynamic::Type::String:
                return value.asString();
            case Dynamic::Type::Array: {
                const Ref<Array> array = value.asArray();
                const Open open(*this, array.get());
                Json a = Json::array();
                for (const Dynamic& item : array->items) a.push_back(node(item));
                return a;
            }
            case Dynamic::Type::Record: {
                const Ref<Record> record = value.asRecord();
                const Open open(*this, record.get());
                Json o = Json::object();
                for (const auto& [key, item] : record->fields()) append(o, key, node(item));
                return o;
            }
            case Dynamic::Type::Object: {
                const Ref<Object> object = value.asObject();
                const Open open(*this, object.get());
                Json o = Json::object();
                for (const std::string& name : fieldNames(object.get())) {
                    Dynamic field = getFieldByName(object.get(), name);
                    if (!field.isFunction()) append(o, name, node(field));
                }
                return o;
            }
        }
        return nullptr;
    }

private:
    // A container being written, from its first field to its last.
    class Open {
    public:
        Open(NodeWriter& writer, const Object* container) : writer_(writer) {
            std::vector<const Object*>& open = writer.open_;
            if (std::find(open.begin(), open.end(), container) != open.end())
                throw Error("Cannot write JSON: a value holds itself");
            if (open.size() >= size_t(kJsonMaxDepth))
                throw Error("Cannot write JSON: nested deeper than " + std::to_string(kJsonMaxDepth) + " levels");
            open.push_back(container);
        }
        ~Open() { writer_.open_.pop_back(); }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;

    private:
        NodeWriter& writer_;
    };

    std::vector<const Object*> open_;
};

// Builds dynamic values straight from the parser's events. Objects gather their fields in a list
// that becomes the record at once, so reading is linear in the text however many keys it holds.
class DynamicBuilder : public nlohmann::json_sax<Json> {
public:
    Dynamic result;
    std::string error;

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override {
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
            return add(int32_t(value));
        return add(double(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        if (value <= uint64_t(std::numeric_limits<int32_t>::max())) return add(int32_t(value));
        return add(double(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t&) override { return add(nullptr); }
    bool start_object(std::size_t) override { return open(true); }
    bool key(string_t& name) override {
        levels_.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return close(make<Record>(std::move(levels_.back().fields))); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(make<Array>(std::move(levels_.back().items))); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

private:
    struct Level {
        bool object;
        std::string key;
        std::vector<std::pair<std::string, Dynamic>> fields;
        std::vector<Dynamic> items;
    };

    bool add(Dynamic value) {
        if (levels_.empty()) {
            result = std::move(value);
        } else if (Level& level = levels_.back(); level.object) {
            level.fields.emplace_back(std::move(level.key), std::move(value));
        } else {
            level.items.push_back(std::move(value));
        }
        return true;
    }
    bool open(bool object) {
        if (levels_.size() >= size_t(kJsonMaxDepth)) {
            error = "nested too deeply";
            return false;
        }
        levels_.push_back(Level{object, {}, {}, {}});
        return true;
    }
    bool close(Dynamic value) {
        levels_.pop_back();
        return add(std::move(value));
    }

    std::vector<Level> levels_;
};

}  // namespace

std::string toJson(const Dynamic& value, int indent) {
    try {
        return NodeWriter().node(value).dump(indent);
    } catch (const Json::exception& e) {
        throw Error(std::string("Cannot write JSON: ") + e.what());
    }
}

Dynamic parseJson(std::string_view text) {
    DynamicBuilder builder;
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) throw Error("Invalid JSON: " + builder.error);
    return std::move(builder.result);
}

}  // namespace runtime
