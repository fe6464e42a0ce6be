#ifndef TESTREGISTRY_H
#define TESTREGISTRY_H

#include <QtTest>

// A test program holds the tests of one folder. Each test registers its entry
// under its name, and the program's first argument picks the one to run; the
// rest are the test's own options, as if it were a program of its own:
//     bin/core.lin framemodel -v2
// CTest runs each test so, in a process of its own. A program that holds one
// test alone runs it without its name.
using TestEntry = int (*)(int argc, char *argv[]);

class TestRegistration
{
public:
    TestRegistration(const char *name, TestEntry entry);
};

// The test's entry for a program of its own: `argv` starts with the program,
// the test's name is already taken off. The entry's names are made unique, as
// a unity build compiles several test sources as one.
#define VOLTARIS_TEST_ENTRY(name) VOLTARIS_TEST_ENTRY_COUNTED(name, __COUNTER__)
#define VOLTARIS_TEST_ENTRY_COUNTED(name, number) VOLTARIS_TEST_ENTRY_NUMBERED(name, number)
#define VOLTARIS_TEST_ENTRY_NUMBERED(name, number) \
    VOLTARIS_TEST_ENTRY_NAMED(name, voltarisTestEntry##number, voltarisTestRegistration##number)
#define VOLTARIS_TEST_ENTRY_NAMED(name, entry, registration)       \
    static int entry(int argc, char *argv[]);                       \
    static const TestRegistration registration(name, entry);        \
    static int entry(int argc, char *argv[])

// As QTEST_MAIN: the application object the test's Qt libraries call for.
#define VOLTARIS_TEST_MAIN(name, TestObject) \
    VOLTARIS_TEST_ENTRY(name) { QTEST_MAIN_IMPL(TestObject) }

// As QTEST_GUILESS_MAIN.
#define VOLTARIS_TEST_GUILESS_MAIN(name, TestObject)   \
    VOLTARIS_TEST_ENTRY(name)                           \
    {                                                   \
        QCoreApplication app(argc, argv);               \
        app.setAttribute(Qt::AA_Use96Dpi, true);        \
        TestObject tc;                                  \
        QTEST_SET_MAIN_SOURCE_PATH                      \
        return QTest::qExec(&tc, argc, argv);           \
    }

// As QTEST_APPLESS_MAIN.
#define VOLTARIS_TEST_APPLESS_MAIN(name, TestObject) \
    VOLTARIS_TEST_ENTRY(name)                         \
    {                                                 \
        TestObject tc;                                \
        QTEST_SET_MAIN_SOURCE_PATH                    \
        return QTest::qExec(&tc, argc, argv);         \
    }

// The argument of a test run once per shipped chip: the chip's plug-in file
// without folder, prefix or suffix, right after the test's name
// ("bin/devices.transfers chip pluginKVR2730 -v2"). Takes it off the
// arguments; the test stops when there is none.
QString takeChipArgument(int &argc, char *argv[]);

#endif // TESTREGISTRY_H
