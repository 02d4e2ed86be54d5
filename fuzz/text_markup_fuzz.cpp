// VwText markup: the first line holds up to four markers separated by spaces, the rest is the
// marked-up text. The text is set and then drawn.
#include <sstream>

#include "FuzzInput.h"
#include "velder/VwG.h"
#include "velder/text/VwText.h"

// The graphics cache a text draws through.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velder::VwG::initServices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velder;
    const std::string input = fuzz::text(data, size);
    const size_t newline = input.find('\n');
    std::istringstream markers(input.substr(0, newline));
    const std::string text = newline == std::string::npos ? std::string() : input.substr(newline + 1);

    static const int32_t COLORS[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    std::vector<runtime::Ref<VwTextFormatMarkerPair>> rules;
    for (std::string marker; rules.size() < 4 && markers >> marker;)
        rules.push_back(runtime::make<VwTextFormatMarkerPair>(
            runtime::make<VwTextFormat>(COLORS[rules.size()], rules.size() % 2 == 1), marker));

    auto field = runtime::make<VwText>(0, 0, 200, std::string("before"));
    try {
        field->applyMarkup(text, rules);
    } catch (const runtime::Error&) {
        if (field->text() != "before") __builtin_trap();  // refused input changes nothing
    }
    field->regenGraphic();
    field->destroy();
    return 0;
}
