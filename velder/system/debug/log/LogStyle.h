#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/ClassInfo.h"
#include "runtime/Function.h"

namespace velder {

// How one kind of log line is shown and what it sets off.
class LogStyle : public runtime::Object {
public:
    RUNTIME_CLASS(LogStyle)

    explicit LogStyle(std::string prefix = "", std::string color = "FFFFFF", int32_t size = 12, bool bold = false,
                      bool italic = false, bool underlined = false, std::optional<std::string> errorSound = {},
                      bool openConsole = false, runtime::Function<void()> callbackFunction = nullptr)
        : prefix(std::move(prefix)),
          color(std::move(color)),
          size(size),
          bold(bold),
          italic(italic),
          underlined(underlined),
          errorSound(std::move(errorSound)),
          openConsole(openConsole),
          callbackFunction(std::move(callbackFunction)) {}

    std::string prefix;
    std::string color;  // six hexadecimal digits, red, green, blue
    int32_t size;
    bool bold;
    bool italic;
    bool underlined;
    std::optional<std::string> errorSound;  // a sound asset without its extension
    bool openConsole;
    runtime::Function<void()> callbackFunction;

    static runtime::Ref<LogStyle> NORMAL, WARNING, ERROR, NOTICE, CONSOLE;
};

}  // namespace velder
