#pragma once
#include <cstdint>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"

namespace velder {

// Puts an input manager's listeners on the current stage (on), or takes them off the stage they
// were put on (off); `stage` is the manager's record of that stage. Each entry names its event type
// (`type`) and `bind` makes its handler. A listener's identity is its owner and the entry's place,
// so removing finds exactly what adding put there.
template <class Entries, class Bind>
void listenOnStage(runtime::Ref<platform::EventDispatcher>& stage, bool on, const void* owner, const Entries& entries,
                   Bind&& bind) {
    if (on) {
        const auto& root = platform::Lib::current();
        stage = runtime::Ref<platform::EventDispatcher>(root ? root->get_stage() : nullptr);
    }
    if (!stage) return;
    uintptr_t place = 0;
    for (const auto& entry : entries) {
        auto listener =
            platform::EventListener::withIdentity(bind(entry), runtime::FunctionIdentity{owner, {++place, 0}});
        if (on)
            stage->addEventListener(*entry.type, listener);
        else
            stage->removeEventListener(*entry.type, listener);
    }
    if (!on) stage = nullptr;
}

}  // namespace velder
