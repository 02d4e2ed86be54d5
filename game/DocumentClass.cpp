/*
 * Overrides get_stage to answer the stage of platform::Lib::current(), and registers the class as
 * a subclass of Main.
 */
#include "game/DocumentClass.h"

#include "platform/Lib.h"

platform::Stage* DocumentClass::get_stage() const { return platform::Lib::current()->get_stage(); }

RUNTIME_DEFINE_CLASS(DocumentClass) {
    return runtime::ClassBuilder<Self>("DocumentClass", &Main::staticClass()).constructor<>().method(RT(get_stage));
}
