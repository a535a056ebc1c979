// Linked into every test program as an object of its own (tests/CMakeLists.txt), so that the
// linker cannot leave it out: before main, and before the program's static objects are made (the
// first of which read the settings file), the program moves into a temporary home of its own.
// With ZESTIVA_TEST_HOME_GUARD set the program only says that it has this guard, and ends.

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace zestiva::test {
void useOwnHome();  // test_env.cpp
}

namespace {

__attribute__((constructor(101))) void moveIntoOwnHome() {
    if (qEnvironmentVariableIsSet("ZESTIVA_TEST_HOME_GUARD")) {
        std::fputs("own test home: yes\n", stdout);
        std::fflush(stdout);
        std::_Exit(0);
    }
    zestiva::test::useOwnHome();
}

}  // namespace
