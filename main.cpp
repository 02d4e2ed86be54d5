#include "game/ApplicationMain.h"
#include "runtime/Error.h"

// Every class registered itself before main; the platform's loop runs until the window closes.
int main() {
    return runtime::runMain([] { ApplicationMain::main(); });
}
