#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/SharedObject.h"
#include "runtime/ClassInfo.h"
#include "velder/util/IVwDestroyable.h"
#include "velder/util/VwSaveStatus.h"

namespace velder {

// One named save slot: a record of named values that the platform's shared-object store
// keeps between runs. Bind it to a name, read and write fields of `data` by name, and
// write it out with flush (or close, which unbinds afterwards). Every write reports its
// outcome before it returns, to the optional callback and as its result.
class VwSave : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwSave)

    using OnComplete = runtime::Function<void(bool)>;

    // Binds the slot to the name; false when the store refuses it (the slot is then unbound and
    // the engine's log says why, once for each reason however often the game binds).
    bool bind(const std::string& slotName);
    // Writes the record; true exactly when the store reports it written, and otherwise the
    // engine's log says why. The minimum file size is accepted and not used. An unbound slot
    // returns false and calls nothing.
    bool flush(int32_t minFileSize = 0, OnComplete onComplete = nullptr);
    // As flush, and the slot unbinds once the flush has completed, whatever its outcome.
    bool close(int32_t minFileSize = 0, OnComplete onComplete = nullptr);
    // Deletes what is stored and starts an empty record that the next flush writes; false when unbound.
    bool erase();
    // Unbinds and forgets everything; writes nothing.
    void destroy() override;

    // The completion step of every flush.
    bool onDone(const runtime::Ref<VwSaveStatus>& status);
    // Whether the slot is bound.
    bool checkBinding() const { return static_cast<bool>(_sharedObject); }

    // The slot's record: while bound, the shared object's own record. Null while unbound.
    runtime::Ref<runtime::Record> data;
    // The name last bound; null after destroy and after a failed bind.
    std::optional<std::string> name;

private:
    // The bound slot, the caller's completion and whether a close waits for the flush.
    runtime::Ref<platform::SharedObject> _sharedObject;
    OnComplete _onComplete;
    bool _closeRequested = false;
};

}  // namespace velder
