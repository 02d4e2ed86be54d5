/*
 * Pairs a class with the variable names and extension classes the tracker shows for it. Both lists
 * are optional, so an unset list stays distinct from an empty one.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"

namespace velder {

// What the watch window's tracker shows for objects of one class.
class TrackerProfile : public runtime::Object {
public:
    RUNTIME_CLASS(TrackerProfile)

    explicit TrackerProfile(const runtime::ClassInfo* objectClass = nullptr,
                            std::optional<std::vector<std::string>> variables = {},
                            std::optional<std::vector<const runtime::ClassInfo*>> extensions = {})
        : objectClass(objectClass), variables(std::move(variables)), extensions(std::move(extensions)) {}

    // Null by default: the class whose objects the profile applies to.
    const runtime::ClassInfo* objectClass;
    std::optional<std::vector<std::string>> variables;
    std::optional<std::vector<const runtime::ClassInfo*>> extensions;

    // "(variables: … | extensions: …)".
    std::string toString() const override;
};

}  // namespace velder
