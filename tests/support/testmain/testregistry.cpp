#include "testregistry.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

std::map<std::string, TestEntry> &entries()
{
    static std::map<std::string, TestEntry> registered;
    return registered;
}

} // namespace

TestRegistration::TestRegistration(const char *name, TestEntry entry)
{
    if (!entries().emplace(name, entry).second) {
        std::fprintf(stderr, "two tests named %s in one program\n", name);
        std::abort();
    }
}

QString takeChipArgument(int &argc, char *argv[])
{
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s CHIP-PLUGIN [TEST OPTIONS], e.g. pluginKVR2730\n", argv[0]);
        std::exit(2);
    }
    const QString chip = QString::fromLocal8Bit(argv[1]);
    for (int i = 1; i < argc; ++i)
        argv[i] = argv[i + 1];
    --argc;
    return chip;
}

int main(int argc, char *argv[])
{
    const auto named = argc > 1 ? entries().find(argv[1]) : entries().end();
    if (named != entries().end()) {
        // The test sees the program's path and its own options only.
        argv[1] = argv[0];
        return named->second(argc - 1, argv + 1);
    }
    // A program of one test runs it without its name: such a test may start
    // its own program again with options of its own.
    if (entries().size() == 1)
        return entries().begin()->second(argc, argv);

    std::fprintf(stderr, "usage: %s TEST [TEST OPTIONS]\ntests:", argv[0]);
    for (const auto &registered : entries())
        std::fprintf(stderr, " %s", registered.first.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}
