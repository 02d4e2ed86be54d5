#include "velder/util/VwSave.h"

#include <set>

#include "runtime/Trace.h"

namespace velder {

namespace {
// The store's refusals already in the log. A game may bind its slot each time a screen starts, and
// a folder that cannot hold it refuses every time for the same reason.
std::set<std::string>& refusalsLogged() {
    static std::set<std::string> refusals;
    return refusals;
}
}  // namespace

RUNTIME_DEFINE_CLASS(VwSave) {
    return runtime::ClassBuilder<Self>("velder.util.VwSave", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(data))
        .field(RT(name))
        .field(RT(_sharedObject))
        .field(RT(_onComplete))
        .field(RT(_closeRequested))
        .method(RT(bind))
        .method(RT(flush))
        .method(RT(close))
        .method(RT(erase))
        .method(RT(destroy))
        .method(RT(onDone))
        .method(RT(checkBinding));
}

void VwSave::destroy() {
    _sharedObject = nullptr;
    name = std::nullopt;
    data = nullptr;
    _onComplete = nullptr;
    _closeRequested = false;
}

bool VwSave::bind(const std::string& slotName) {
    destroy();
    name = slotName;
    try {
        _sharedObject = platform::SharedObject::getLocal(slotName);
    } catch (const platform::SharedObjectError& e) {
        if (refusalsLogged().insert(e.message()).second) runtime::trace(e.message(), {"VwSave", "bind"});
        destroy();
        return false;
    }
    data = _sharedObject->data;
    return true;
}

bool VwSave::flush(int32_t, OnComplete onComplete) {
    if (!checkBinding()) return false;
    _onComplete = std::move(onComplete);
    runtime::Ref<VwSaveStatus> status;
    try {
        status = _sharedObject->flush() == platform::SharedObjectFlushStatus::FLUSHED ? VwSaveStatus::SUCCESS()
                                                                                      : VwSaveStatus::PENDING();
    } catch (const platform::SharedObjectError& e) {
        // The game sees only false; the log says why.
        runtime::trace(e.message(), {"VwSave", "flush"});
        status = VwSaveStatus::ERROR();
    }
    return onDone(status);
}

bool VwSave::onDone(const runtime::Ref<VwSaveStatus>& status) {
    const bool success = status == VwSaveStatus::SUCCESS();
    if (_onComplete) _onComplete(success);
    if (_closeRequested) destroy();
    return success;
}

bool VwSave::close(int32_t minFileSize, OnComplete onComplete) {
    _closeRequested = true;
    return flush(minFileSize, std::move(onComplete));
}

bool VwSave::erase() {
    if (!checkBinding()) return false;
    _sharedObject->clear();
    // The new empty record is the shared object's own, so that what is written into it
    // afterwards is what the next flush saves.
    if (!_sharedObject->data) _sharedObject->data = runtime::make<runtime::Record>();
    _sharedObject->data->clear();
    data = _sharedObject->data;
    return true;
}

}  // namespace velder
