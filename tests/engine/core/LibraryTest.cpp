/*
 * Loads shared libraries at run time and checks both the functions found and the words in Error,
 * which gathers the missing names into one message.
 */
#include "engine/core/Library.h"

#include <gmock/gmock.h>

#include <cstring>

namespace {

using testing::HasSubstr;

TEST(Library, LooksUpWhatItHasAndNamesWhatItLacks) {
    Library c{"libc.so.6", "The C library"};
    // Takes its type from the real strlen, so the pointer is called with the right signature.
    decltype(&std::strlen) length = nullptr;
    c.Look("strlen", length);
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("hens"), 4U);
    EXPECT_EQ(c.Error(), "");

    void (*first)() = nullptr;
    void (*second)() = nullptr;
    c.Look("henhouse_no_such_function", first);
    c.Look("henhouse_nor_this_one", second);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(c.Error(), "The C library in libc.so.6 lacks henhouse_no_such_function, henhouse_nor_this_one");
    c.Close();
    EXPECT_EQ(c.Error(), "The C library has been closed");
}

// Nothing is looked up in a library that did not open: a null handle would find the process's own functions.
TEST(Library, ThatCannotBeOpenedSaysWhyAndFindsNothing) {
    Library missing{"libhenhouse-missing.so.1", "The missing library"};
    // Starts out set, to show that a failed Look clears the pointer instead of leaving it.
    decltype(&std::strlen) length = &std::strlen;
    missing.Look("strlen", length);
    EXPECT_EQ(length, nullptr);
    EXPECT_THAT(missing.Error(), HasSubstr("The missing library cannot be loaded: libhenhouse-missing.so.1"));
    // Closing what never opened must not replace the reason with "has been closed".
    missing.Close();
    EXPECT_THAT(missing.Error(), HasSubstr("cannot be loaded"));
}

}  // namespace
