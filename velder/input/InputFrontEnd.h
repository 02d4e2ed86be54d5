#pragma once
#include <string_view>
#include <vector>

#include "runtime/ClassInfo.h"
#include "velder/input/IVwInputManager.h"

namespace velder {

// The ordered list of input managers behind VwG.inputs; the engine resets, advances and
// notifies them all through it.
class InputFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(InputFrontEnd)

    // Managers are engine objects that implement IVwInputManager.
    std::vector<runtime::Ref<runtime::Object>> list;
    bool resetOnStateSwitch = true;

    // Appends the manager unless one of a class with the same name (package left off)
    // is listed; returns its argument either way.
    template <class T>
    runtime::Ref<T> add(const runtime::Ref<T>& manager) {
        addManager(manager.get());
        return manager;
    }
    // Puts `newManager` where `oldManager` stands; null when `oldManager` is not listed.
    template <class T>
    runtime::Ref<T> replace(const runtime::Ref<runtime::Object>& oldManager, const runtime::Ref<T>& newManager) {
        return replaceManager(oldManager.get(), newManager.get()) ? newManager : nullptr;
    }

    void reset();
    void update();
    void onFocus();
    void onFocusLost();
    void onStateSwitch();
    void destroy();

    // The untyped forms reached by name.
    runtime::Ref<runtime::Object> addByName(runtime::Ref<runtime::Object> manager);
    runtime::Ref<runtime::Object> replaceByName(runtime::Ref<runtime::Object> oldManager,
                                                runtime::Ref<runtime::Object> newManager);

private:
    void addManager(runtime::Object* manager);
    bool replaceManager(runtime::Object* oldManager, runtime::Object* newManager);
    template <class F>
    void each(F&& call);
};

}  // namespace velder
