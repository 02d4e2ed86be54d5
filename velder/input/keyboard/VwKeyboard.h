#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "velder/input/CodeValuePair.h"
#include "velder/input/VwKeyManager.h"

namespace velder {

// The keyboard behind VwG.keys: one input per named key, with its key lists.
class VwKeyboard : public VwKeyManager {
public:
    RUNTIME_CLASS(VwKeyboard)

    VwKeyboard();

    void onKeyUp(platform::KeyboardEvent& event) override { VwKeyManager::onKeyUp(event); }
    void onKeyDown(platform::KeyboardEvent& event) override { VwKeyManager::onKeyDown(event); }
    int32_t resolveKeyCode(platform::KeyboardEvent& event) override;

    // The pressed keys as (code, state) pairs; nothing when no key is pressed.
    std::vector<runtime::Ref<CodeValuePair>> record() const;
    // Sets the recorded states; pairs of codes without a key are skipped.
    void playback(const std::vector<runtime::Ref<CodeValuePair>>& pairs);

private:
    // Corrections of (character code, key code) pairs, keyed "char_key" in decimal.
    std::unordered_map<std::string, int32_t> _nativeCorrection;
};

}  // namespace velder
