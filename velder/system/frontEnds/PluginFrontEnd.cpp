/*
 * Keeps the ordered plug-in list that the game updates and draws each frame. The constructor lists
 * the timer and tween managers first. addPlugin rejects nulls and classes whose simple name is
 * already listed. get and removeType match by class through the runtime's instanceOf, and update
 * and draw walk the list by index.
 */
#include "velder/system/frontEnds/PluginFrontEnd.h"

#include "velder/objectUtil/VwTimerManager.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

namespace {
// Cuts the registered dotted class name after its last dot, so "a.b.C" gives "C"; a name with no
// dot is returned whole.
std::string_view simpleName(const runtime::Object& o) {
    std::string_view name = o.classInfo().name();
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}
}  // namespace

// The timers run before the tweens in every step.
PluginFrontEnd::PluginFrontEnd() {
    // add returns its argument even when a same-named plug-in is already listed, so each global
    // manager pointer is set either way.
    VwTimer::globalManager = add(runtime::make<VwTimerManager>());
    VwTween::globalManager = add(runtime::make<VwTweenManager>());
}

void PluginFrontEnd::addPlugin(const Ref<VwBasic>& plugin) {
    if (!plugin) return;
    // Classes from different packages with the same final name count as duplicates; null entries
    // already in the list are passed over.
    for (const auto& listed : list)
        if (listed && simpleName(*listed) == simpleName(*plugin)) return;
    list.push_back(plugin);
}

Ref<VwBasic> PluginFrontEnd::get(const runtime::ClassInfo* objectClass) const {
    if (!objectClass) return nullptr;
    // instanceOf matches subclasses too, so the earliest entry in list order wins.
    for (const auto& p : list)
        if (runtime::instanceOf(p.get(), *objectClass)) return p;
    return nullptr;
}

Ref<VwBasic> PluginFrontEnd::remove(const Ref<VwBasic>& plugin) {
    // Searches from the end and erases only the last equal entry; the argument is returned whether
    // or not it was found.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == plugin) {
            list.erase(list.begin() + i);
            break;
        }
    return plugin;
}

bool PluginFrontEnd::removeType(const runtime::ClassInfo* objectClass) {
    bool removed = false;
    // Walking backwards keeps the indices still to visit valid after each erase; a null class
    // erases nothing and returns false.
    for (size_t i = list.size(); objectClass && i-- > 0;)
        if (runtime::instanceOf(list[i].get(), *objectClass)) {
            list.erase(list.begin() + i);
            removed = true;
        }
    return removed;
}

void PluginFrontEnd::update(double elapsed) {
    // The size is re-read each step, so a plug-in appended during the pass is updated in the same
    // pass.
    for (size_t i = 0; i < list.size(); ++i) {
        Ref<VwBasic> p = list[i];
        if (p && p->exists() && p->active()) p->update(elapsed);
    }
}

void PluginFrontEnd::draw() {
    for (size_t i = 0; i < list.size(); ++i) {
        Ref<VwBasic> p = list[i];
        if (p && p->exists() && p->visible()) p->draw();
    }
}

RUNTIME_DEFINE_CLASS(PluginFrontEnd) {
    // Scripts reach the template add through addByName, registered under the name add.
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.PluginFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(list))
        .method("add", &Self::addByName)
        .method(RT(get))
        .method(RT(remove))
        .method(RT(removeType))
        .method(RT(update))
        .method(RT(draw));
}

}  // namespace velder
