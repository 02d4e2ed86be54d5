/*
 * Checks runMain: an Error escaping the body goes to the fatal reporter, titled "Error", and the
 * process exits with 255, the low byte of minus one. A body that simply ends makes runMain return
 * 0.
 */
#include <gtest/gtest.h>

#include "runtime/Error.h"

using namespace runtime;

TEST(ErrorDeathTest, AnErrorReachingTheTopIsReportedAndExitsWithMinusOne) {
    EXPECT_EXIT(
        {
            setFatalReporter([](const std::string& title, const std::string& text) {
                std::fprintf(stderr, "[%s|%s]\n", title.c_str(), text.c_str());
            });
            runMain([] { throw Error("Invalid field:zz"); });
        },
        testing::ExitedWithCode(255), "\\[Error\\|Invalid field:zz\\]");
}

TEST(Error, RunMainReturnsZeroWhenTheBodyEnds) {
    bool ran = false;
    EXPECT_EQ(runMain([&] { ran = true; }), 0);
    EXPECT_TRUE(ran);
}
