#pragma once
#include <unordered_map>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/events/KeyboardEvent.h"
#include "runtime/ClassInfo.h"
#include "velder/input/IVwInputManager.h"
#include "velder/input/VwBaseKeyList.h"
#include "velder/input/VwInput.h"

namespace velder {

// Keeps one input per key, changed by the stage's key events and advanced by the input front end.
class VwKeyManager : public runtime::Object, public IVwInputManager {
public:
    RUNTIME_CLASS(VwKeyManager)

    // The key lists will be of `listClass`; init listens to the stage and makes them.
    explicit VwKeyManager(const runtime::ClassInfo* listClass = &VwBaseKeyList::staticClass())
        : listClass_(listClass) {}
    ~VwKeyManager() override;
    void init() override;

    bool enabled = true;
    std::vector<int32_t> preventDefaultKeys;  // keys whose events go no further
    // A key's events change its state at once, and the states are read at each update: a key
    // pressed and released between two updates is never seen pressed, only just released, so a
    // scripted test holds a key down over at least one frame.
    runtime::Ref<VwBaseKeyList> pressed;
    runtime::Ref<VwBaseKeyList> justPressed;
    runtime::Ref<VwBaseKeyList> justReleased;

    bool anyPressed(const std::vector<int32_t>& codes) const {
        return checkKeyArrayState(codes, VwInputState::PRESSED);
    }
    bool anyJustPressed(const std::vector<int32_t>& codes) const {
        return checkKeyArrayState(codes, VwInputState::JUST_PRESSED);
    }
    bool anyJustReleased(const std::vector<int32_t>& codes) const {
        return checkKeyArrayState(codes, VwInputState::JUST_RELEASED);
    }
    int32_t firstPressed() const;
    int32_t firstJustPressed() const;
    int32_t firstJustReleased() const;
    bool checkStatus(int32_t code, int32_t state) const;
    std::vector<runtime::Ref<VwInput>> getIsDown() const;
    void destroy() override;
    void reset() override;
    void update() override;
    bool checkKeyArrayState(const std::vector<int32_t>& codes, int32_t state) const;
    virtual void onKeyUp(platform::KeyboardEvent& event);
    virtual void onKeyDown(platform::KeyboardEvent& event);
    void handlePreventDefaultKeys(int32_t code, platform::KeyboardEvent& event);
    bool inKeyArray(const std::vector<int32_t>& codes, platform::KeyboardEvent& event);
    virtual int32_t resolveKeyCode(platform::KeyboardEvent& event);
    void updateKeyStates(int32_t code, bool down);
    void onFocus() override {}
    void onFocusLost() override { reset(); }
    runtime::Ref<VwInput> getKey(int32_t code) const;

protected:
    // Adds the input of one key (the keyboard's constructor fills the manager).
    void addKey(int32_t code);

    // Every key's input, in the order they were added.
    std::vector<runtime::Ref<VwInput>> _keyListArray;

private:
    // A key list answers ANY from its manager's inputs.
    friend class VwBaseKeyList;

    std::unordered_map<int32_t, runtime::Ref<VwInput>> _keyListMap;

    template <class F>
    int32_t firstWhere(F&& test) const;
    void listen(bool on);

    const runtime::ClassInfo* listClass_;
    runtime::Ref<platform::EventDispatcher> stage_;  // where the listeners are, until destroy
};

}  // namespace velder
