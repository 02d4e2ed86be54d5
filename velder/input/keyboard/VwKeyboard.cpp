#include "velder/input/keyboard/VwKeyboard.h"

#include "velder/input/keyboard/VwKeyList.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

VwKeyboard::VwKeyboard() : VwKeyManager(&VwKeyList::staticClass()) {
    for (int32_t code : VwKey::codes()) addKey(code);
    // Pairs some keyboards report for the keypad and a few symbols. Pairs of character code 0
    // with a letter's key code are left out: with Ctrl held a letter comes as exactly such a
    // pair and must stay that letter; the keys those pairs once stood for (End, Page Up, Page
    // Down, F1 to F11) arrive with their own codes.
    _nativeCorrection = {
        {"0_64", VwKey::INSERT},       {"0_266", VwKey::DELETE},        {"123_222", VwKey::LBRACKET},
        {"125_187", VwKey::RBRACKET},  {"126_233", VwKey::GRAVEACCENT}, {"48_224", VwKey::ZERO},
        {"49_38", VwKey::ONE},         {"50_233", VwKey::TWO},          {"51_34", VwKey::THREE},
        {"52_222", VwKey::FOUR},       {"53_40", VwKey::FIVE},          {"54_189", VwKey::SIX},
        {"55_232", VwKey::SEVEN},      {"56_95", VwKey::EIGHT},         {"57_231", VwKey::NINE},
        {"48_64", VwKey::NUMPADZERO},  {"49_65", VwKey::NUMPADONE},     {"50_66", VwKey::NUMPADTWO},
        {"51_67", VwKey::NUMPADTHREE}, {"52_68", VwKey::NUMPADFOUR},    {"53_69", VwKey::NUMPADFIVE},
        {"54_70", VwKey::NUMPADSIX},   {"55_71", VwKey::NUMPADSEVEN},   {"56_72", VwKey::NUMPADEIGHT},
        {"57_73", VwKey::NUMPADNINE},  {"43_75", VwKey::NUMPADPLUS},    {"45_77", VwKey::NUMPADMINUS},
        {"47_79", VwKey::SLASH},       {"46_78", VwKey::NUMPADPERIOD},  {"42_74", VwKey::NUMPADMULTIPLY},
    };
}

int32_t VwKeyboard::resolveKeyCode(platform::KeyboardEvent& event) {
    auto it = _nativeCorrection.find(std::to_string(event.charCode) + "_" + std::to_string(event.keyCode));
    return it == _nativeCorrection.end() ? event.keyCode : it->second;
}

std::vector<runtime::Ref<CodeValuePair>> VwKeyboard::record() const {
    std::vector<runtime::Ref<CodeValuePair>> pairs;
    for (const auto& input : _keyListArray)
        if (input && input->get_pressed()) pairs.push_back(runtime::make<CodeValuePair>(input->ID, input->current));
    return pairs;
}

void VwKeyboard::playback(const std::vector<runtime::Ref<CodeValuePair>>& pairs) {
    for (const auto& pair : pairs)
        if (pair)
            if (auto input = getKey(pair->code)) input->current = pair->value;
}

RUNTIME_DEFINE_CLASS(VwKeyboard) {
    return runtime::ClassBuilder<Self>("velder.input.keyboard.VwKeyboard", &VwKeyManager::staticClass())
        .constructor<>()
        .field(RT(_nativeCorrection))
        .method(RT(record))
        .method(RT(playback));
}

}  // namespace velder
