#include "runtime/Json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "runtime/ClassInfo.h"

namespace runtime {
namespace {

using Json = nlohmann::ordered_json;

Json toNode(const Dynamic& value, int depth) {
    if (depth > kJsonMaxDepth) return nullptr;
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
            Json a = Json::array();
            for (const Dynamic& item : value.asArray()->items) a.push_back(toNode(item, depth + 1));
            return a;
        }
        case Dynamic::Type::Record: {
            Json o = Json::object();
            for (const auto& [key, item] : value.asRecord()->fields()) o[key] = toNode(item, depth + 1);
            return o;
        }
        case Dynamic::Type::Object: {
            Ref<Object> object = value.asObject();
            Json o = Json::object();
            for (const std::string& name : fieldNames(object.get())) {
                Dynamic field = getFieldByName(object.get(), name);
                if (!field.isFunction()) o[name] = toNode(field, depth + 1);
            }
            return o;
        }
    }
    return nullptr;
}

Dynamic fromNode(const Json& node) {
    switch (node.type()) {
        case Json::value_t::boolean:
            return node.get<bool>();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            if (node.is_number_unsigned()) {
                auto u = node.get<uint64_t>();
                if (u <= uint64_t(std::numeric_limits<int32_t>::max())) return int32_t(u);
                return double(u);
            }
            auto i = node.get<int64_t>();
            if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) return int32_t(i);
            return double(i);
        }
        case Json::value_t::number_float:
            return node.get<double>();
        case Json::value_t::string:
            return node.get<std::string>();
        case Json::value_t::array: {
            auto a = make<Array>();
            for (const Json& item : node) a->items.push_back(fromNode(item));
            return a;
        }
        case Json::value_t::object: {
            auto r = make<Record>();
            for (const auto& [key, item] : node.items()) r->set(key, fromNode(item));
            return r;
        }
        default:
            return nullptr;
    }
}

// Nesting deeper than this is refused before parsing, so hostile text cannot exhaust the stack.
constexpr int kParseMaxDepth = 512;

bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kParseMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::string toJson(const Dynamic& value, int indent) { return toNode(value, 0).dump(indent); }

Dynamic parseJson(std::string_view text) {
    if (nestsTooDeep(text)) throw Error("Invalid JSON: nested too deeply");
    try {
        return fromNode(Json::parse(text));
    } catch (const Json::exception& e) {
        throw Error(std::string("Invalid JSON: ") + e.what());
    }
}

}  // namespace runtime
