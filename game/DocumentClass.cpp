#include "game/DocumentClass.h"

#include "platform/Lib.h"

platform::Stage* DocumentClass::get_stage() const { return platform::Lib::current()->get_stage(); }

RUNTIME_DEFINE_CLASS(DocumentClass) {
    return runtime::ClassBuilder<DocumentClass>("DocumentClass", &Main::staticClass())
        .constructor<>()
        .method("get_stage", &DocumentClass::get_stage);
}
