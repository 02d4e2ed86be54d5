/*
 * Gives the tracker profile its debug text and registers it by name. toString passes both optional
 * lists through toDynamic to the shared debug formatter.
 */
#include "velder/system/debug/watch/TrackerProfile.h"

#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

// Only the two lists are shown; objectClass is left out of the text.
std::string TrackerProfile::toString() const {
    return VwStringUtil::getDebugString({LabelValuePair::weak("variables", runtime::toDynamic(variables)),
                                         LabelValuePair::weak("extensions", runtime::toDynamic(extensions))});
}

RUNTIME_DEFINE_CLASS(TrackerProfile) {
    return runtime::ClassBuilder<Self>("velder.system.debug.watch.TrackerProfile", &runtime::Object::staticClass())
        .constructor<const runtime::ClassInfo*, std::optional<std::vector<std::string>>,
                     std::optional<std::vector<const runtime::ClassInfo*>>>()
        .field(RT(objectClass))
        .field(RT(variables))
        .field(RT(extensions))
        .method(RT(toString));
}

}  // namespace velder
