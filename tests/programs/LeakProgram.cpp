// Leaves a record that holds itself: its reference count never falls to zero, so the engine's
// runtime never frees it. Run under the tests' leak suppressions, LeakSanitizer must still report
// it: they name only system libraries.
#include "runtime/Dynamic.h"

int main() {
    auto ring = runtime::record({{"a", 1}});
    ring->set("self", ring);
    return 0;
}
