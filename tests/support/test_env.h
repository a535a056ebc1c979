#pragma once
// Test start-up: every test process runs with its own temporary home, data and documents
// folders, no keychain, and waits shrunk to a thousandth.

#include <QTemporaryDir>

namespace zestiva::test {

// Call before the application object exists (ZESTIVA_TEST_MAIN does).
void prepareEnvironment();
// The temporary home of this test process.
QString testHome();
// Resets the shared state between test functions: registry, navigator routes, store contents,
// locale, delay scale, base addresses; registers the application's named routes and notice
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
