// The test main: a headless QApplication, and every seam put back before each test.

#include "support/reset.h"

#include "platform/ui/application.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class ResetEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { testsupport::resetAll(); }
};

}  // namespace

// The sanitizer build's settings, built in so that no environment is needed: leaks are
// reported, undefined behaviour stops the test, and leaks inside the system's font library
// (not ours to fix) are left out.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application, with its safety net for a handler that fails.
    ui::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetEachTest);
    const int failed = RUN_ALL_TESTS();
    // What the last test left loaded goes too, so that leak detection sees only real leaks.
    testsupport::resetAll();
    return failed;
}
