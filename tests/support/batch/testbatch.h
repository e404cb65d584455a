#pragma once

// Several Qt Test classes of one tests/ folder share one executable, which
// runs the one named by its first argument (the file name without .cpp):
//
//   core_values_tests tst_frequency -v2
//
// The generated batch sources include this header before the test files, so
// their QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN add the class
// to the executable's list instead of defining main(). Each keeps the
// application object it asked for, made as Qt Test makes it.

#include <QtTest/QtTest>

namespace testbatch {

using TestMain = int (*)(int argc, char **argv);

// Adds the test of <sourceFile>; named after the file, so each test file
// holds one test class.
bool add(const char *sourceFile, TestMain main);

} // namespace testbatch

#define TESTBATCH_ADD(TestObject, ...)                                                             \
    [[maybe_unused]] static const bool testbatch_added_##TestObject =                              \
        ::testbatch::add(__FILE__, [](int argc, char **argv) -> int { __VA_ARGS__ });

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject) TESTBATCH_ADD(TestObject, QTEST_MAIN_IMPL(TestObject))

#undef QTEST_GUILESS_MAIN
#define QTEST_GUILESS_MAIN(TestObject)                                                             \
    TESTBATCH_ADD(TestObject, TESTLIB_SELFCOVERAGE_START(#TestObject) QT_PREPEND_NAMESPACE(        \
                                  QTest::Internal::callInitMain) < TestObject > ();                \
                  QCoreApplication app(argc, argv); app.setAttribute(Qt::AA_Use96Dpi, true);       \
                  TestObject tc; QTEST_SET_MAIN_SOURCE_PATH return QTest::qExec(&tc, argc, argv);)

#undef QTEST_APPLESS_MAIN
#define QTEST_APPLESS_MAIN(TestObject)                                                             \
    TESTBATCH_ADD(TestObject, TESTLIB_SELFCOVERAGE_START(#TestObject) TestObject tc;               \
                  QTEST_SET_MAIN_SOURCE_PATH return QTest::qExec(&tc, argc, argv);)
