#pragma once
#include <cstdint>

#include "platform/display/BitmapData.h"
#include "platform/events/EventDispatcher.h"
#include "platform/text/TextField.h"
#include "runtime/ClassInfo.h"
#include "velder/util/VwColor.h"

namespace velder {

// The text fields of every debugger label, and the listeners its display objects set on themselves.
class DebuggerUtil : public runtime::Object {
public:
    RUNTIME_CLASS(DebuggerUtil)

    // A single-line label in the debugger's font: the colour's RGB goes to the text, its alpha
    // byte becomes the field's alpha; the box grows from the left.
    static runtime::Ref<platform::TextField> createTextField(double x = 0, double y = 0, VwColor color = VwColor::WHITE,
                                                             int32_t size = 12);
    static runtime::Ref<platform::TextField> initTextField(const runtime::Ref<platform::TextField>& field, double x = 0,
                                                           double y = 0, VwColor color = VwColor::WHITE,
                                                           int32_t size = 12);
    // Nothing to correct on this platform: the same bitmap.
    static platform::BitmapData* fixSize(platform::BitmapData* bitmap) { return bitmap; }

    // A listener for events of the receiver's own dispatcher (or of one it owns): it does not keep
    // the receiver alive, since the listener goes with the dispatcher. Equal to itself made again.
    template <class E, class T, class R>
    static platform::EventListener ownListener(T* receiver, R (T::*method)(E&)) {
        return platform::EventListener::withIdentity(
            [receiver, method](platform::Event& e) {
                if (auto* typed = dynamic_cast<E*>(&e)) (receiver->*method)(*typed);
            },
            platform::EventListener::identityOf(receiver, method));
    }
};

}  // namespace velder
