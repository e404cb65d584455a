#include "testbatch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

// Filled by the tests' static initialisers, so it must exist before the
// first of them runs, whatever the order of the objects.
std::map<std::string, testbatch::TestMain> &tests()
{
    static std::map<std::string, testbatch::TestMain> byName;
    return byName;
}

std::string testName(const char *sourceFile)
{
    std::string name(sourceFile);
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

void listTests(FILE *out)
{
    for (const auto &test : tests())
        std::fprintf(out, "  %s\n", test.first.c_str());
}

} // namespace

bool testbatch::add(const char *sourceFile, TestMain main)
{
    const bool added = tests().emplace(testName(sourceFile), main).second;
    if (!added) {
        std::fprintf(stderr, "%s: two test classes in one file\n", sourceFile);
        std::abort();
    }
    return added;
}

int main(int argc, char **argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--list") == 0) {
        std::fprintf(argc < 2 ? stderr : stdout, "usage: %s <test> [Qt Test options]\ntests:\n",
                     argv[0]);
        listTests(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const auto test = tests().find(argv[1]);
    if (test == tests().end()) {
        std::fprintf(stderr, "%s: no test %s; tests:\n", argv[0], argv[1]);
        listTests(stderr);
        return 2;
    }
    // The test sees the program's name and its own options, as when it was
    // an executable of its own.
    argv[1] = argv[0];
    return test->second(argc - 1, argv + 1);
}
