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
