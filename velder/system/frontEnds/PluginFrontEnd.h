#pragma once
#include <vector>

#include "velder/VwBasic.h"

namespace velder {

// The plug-ins that the game object updates and draws around the state, whatever the state.
class PluginFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(PluginFrontEnd)

    PluginFrontEnd();

    std::vector<runtime::Ref<VwBasic>> list;

    // Appends the plug-in unless one of a class with the same simple name is listed.
    template <class T>
    runtime::Ref<T> add(const runtime::Ref<T>& plugin) {
        addPlugin(plugin);
        return plugin;
    }
    // The first listed instance of the class, or null.
    runtime::Ref<VwBasic> get(const runtime::ClassInfo* objectClass) const;
    runtime::Ref<VwBasic> remove(const runtime::Ref<VwBasic>& plugin);
    bool removeType(const runtime::ClassInfo* objectClass);
    void update(double elapsed);
    void draw();

    runtime::Ref<VwBasic> addByName(runtime::Ref<VwBasic> plugin) { return add(plugin); }

private:
    void addPlugin(const runtime::Ref<VwBasic>& plugin);
};

}  // namespace velder
