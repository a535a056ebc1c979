#pragma once
// Test start-up: every test process runs with its own temporary home, data, documents and
// temporary folders, no keychain, service addresses that reach no service of the machine, and
// waits shrunk to a thousandth. A program that leaves anything in its temporary folder fails
// at its end, naming what it left.

#include <QTemporaryDir>

namespace zestiva::test {

// Call before the application object exists (ZESTIVA_TEST_MAIN does).
void prepareEnvironment();
// The temporary home of this test process.
QString testHome();
// Points every service address of the settings (sign-in, current, pictures, web fonts, the
// generative-language service) at a port of 127.0.0.1 that this process holds closed: a request
// a test did not point at its own fake is refused, and nothing reaches a service that runs on
// the machine. Done before main and by resetState(); a test that names its own fake sets the
// address after that.
void useClosedAddresses();
// The origin ("http://127.0.0.1:PORT/") of those addresses.
QString closedOrigin();
// Drops those addresses, for the checks of the built-in defaults (which name the local
// stand-in's port: such a check sends nothing).
void useBuiltInAddresses();
// Resets the shared state between test functions: registry, navigator routes, store contents,
// locale, delay scale, base addresses (at the closed port); registers the application's named routes and notice
// sink.
void resetState();

}  // namespace zestiva::test

// Like QTEST_MAIN, with prepareEnvironment() first.
#define ZESTIVA_TEST_MAIN(TestClass)             \
    int main(int argc, char **argv) {            \
        zestiva::test::prepareEnvironment();     \
        QApplication app(argc, argv);            \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        TestClass tc;                            \
        QTEST_SET_MAIN_SOURCE_PATH               \
        return QTest::qExec(&tc, argc, argv);    \
    }
