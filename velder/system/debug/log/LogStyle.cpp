/*
 * The five shared log styles, built once as static objects. The registered constructor repeats the
 * C++ defaults for prefix, color and size.
 */
#include "velder/system/debug/log/LogStyle.h"

namespace velder {

using runtime::make;
using runtime::Ref;

Ref<LogStyle> LogStyle::NORMAL = make<LogStyle>();
// Warnings and errors keep size 12 and plain text, play the beep asset and set openConsole; NOTICE
// and CONSOLE change only the prefix and the color.
Ref<LogStyle> LogStyle::WARNING =
    make<LogStyle>("[WARNING] ", "D9F85C", 12, false, false, false, "velder/sounds/beep", true);
Ref<LogStyle> LogStyle::ERROR =
    make<LogStyle>("[ERROR] ", "FF8888", 12, false, false, false, "velder/sounds/beep", true);
Ref<LogStyle> LogStyle::NOTICE = make<LogStyle>("[NOTICE] ", "5CF878");
Ref<LogStyle> LogStyle::CONSOLE = make<LogStyle>("&#62; ", "5A96FA");

RUNTIME_DEFINE_CLASS(LogStyle) {
    return runtime::ClassBuilder<Self>("velder.system.debug.log.LogStyle", &runtime::Object::staticClass())
        .constructor<std::string, std::string, int32_t, bool, bool, bool, std::optional<std::string>, bool,
                     runtime::Function<void()>>({"", "FFFFFF", 12})
        .field(RT(prefix))
        .field(RT(color))
        .field(RT(size))
        .field(RT(bold))
        .field(RT(italic))
        .field(RT(underlined))
        .field(RT(errorSound))
        .field(RT(openConsole))
        .field(RT(callbackFunction))
        .staticField(RT(NORMAL))
        .staticField(RT(WARNING))
        .staticField(RT(ERROR))
        .staticField(RT(NOTICE))
        .staticField(RT(CONSOLE));
}

}  // namespace velder
