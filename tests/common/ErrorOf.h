#pragma once
// The db::Error a piece of test code throws, for tests that check its text.
#include "platform/db/Error.h"

#include <gtest/gtest.h>

#include <functional>
#include <source_location>

namespace vexor::test {

// Runs `run` and returns the db::Error it throws. When it throws none, the
// test fails at the caller's line with `otherwise`, and an empty error
// (no message, no code) comes back for the checks that follow.
inline db::Error errorOf(const std::function<void()> &run, const char *otherwise = "no error",
                         std::source_location where = std::source_location::current())
{
    try {
        run();
    } catch (const db::Error &e) {
        return e;
    }
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << otherwise;
    return db::Error(QString());
}

} // namespace vexor::test
