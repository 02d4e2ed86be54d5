#pragma once
#include "velder/VwG.h"

namespace velder::test {

// A test's own VwG: its services are made anew when the guard is made, and again when it goes,
// so whatever the test changed never reaches the next one.
class FreshVwG {
public:
    FreshVwG() { renew(); }
    ~FreshVwG() { renew(); }
    FreshVwG(const FreshVwG&) = delete;
    FreshVwG& operator=(const FreshVwG&) = delete;

private:
    static void renew() {
        VwG::shutdown();
        VwG::initServices();
    }
    friend class NoVwG;
};

// No service of VwG's while it lives, as in a program that has made no game; when it goes they are
// made anew, for the tests after.
class NoVwG {
public:
    NoVwG() { VwG::shutdown(); }
    ~NoVwG() { FreshVwG::renew(); }
    NoVwG(const NoVwG&) = delete;
    NoVwG& operator=(const NoVwG&) = delete;
};

}  // namespace velder::test
