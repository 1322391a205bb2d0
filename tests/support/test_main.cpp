// The test main: a headless QApplication, and every seam put back before each test.

#include "support/reset.h"

#include "platform/ui/application.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ResetEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { testsupport::resetAll(); }
};

// Each test's outcome in a file of its own, named after the test, for CTest to report under the
// test's name (cmake/test_runs.cmake): its first line is gtest's own line for the outcome, the
// failures follow. The files of the tests about to run go first, so none is left from before.
class ResultFiles : public ::testing::EmptyTestEventListener {
public:
    explicit ResultFiles(const QString& folder) : m_folder(folder) { QDir().mkpath(folder); }

private:
    QString fileOf(const ::testing::TestInfo& test) const
    {
        const QString name = QString::fromUtf8(test.test_suite_name()) + u'.' + QString::fromUtf8(test.name());
        return m_folder + u'/' + QString(name).replace(u'/', QStringLiteral("%2F"));
    }
    void OnTestProgramStart(const ::testing::UnitTest& unit) override
    {
        for (int s = 0; s < unit.total_test_suite_count(); ++s) {
            const ::testing::TestSuite* suite = unit.GetTestSuite(s);
            for (int t = 0; t < suite->total_test_count(); ++t)
                if (suite->GetTestInfo(t)->should_run())
                    QFile::remove(fileOf(*suite->GetTestInfo(t)));
        }
    }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        const ::testing::TestResult& result = *test.result();
        const QByteArray name = QByteArray(test.test_suite_name()) + '.' + test.name();
        const QByteArray time = " (" + QByteArray::number(result.elapsed_time()) + " ms)\n";
        QByteArray text = result.Failed()    ? "[  FAILED  ] " + name + time
                          : result.Skipped() ? "[  SKIPPED ] " + name + time
                                             : "[       OK ] " + name + time;
        for (int i = 0; i < result.total_part_count(); ++i) {
            const ::testing::TestPartResult& part = result.GetTestPartResult(i);
            text += QByteArray(part.file_name() ? part.file_name() : "unknown file") + ':'
                    + QByteArray::number(part.line_number()) + ": " + (part.failed() ? "Failure" : "Skipped")
                    + '\n' + part.message() + '\n';
        }
        QFile file(fileOf(test));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

    QString m_folder;
};

// Every temporary file of the test program goes into one folder of its own, removed when the
// program ends, also what a death test's child process leaves (it inherits TMPDIR). The folder is
// in memory when the machine has a RAM disk with room and no TMPDIR is set: the databases' syncs
// to disk otherwise take most of the suite's time.
std::unique_ptr<QTemporaryDir> ownTemporaryFolder()
{
    QString base = QDir::tempPath();
    const QStorageInfo memory(QStringLiteral("/dev/shm"));
    if (qEnvironmentVariableIsEmpty("TMPDIR") && memory.isValid() && !memory.isReadOnly()
        && memory.bytesAvailable() >= (qint64(1) << 30))
        base = memory.rootPath();
    auto folder = std::make_unique<QTemporaryDir>(base + QStringLiteral("/tarvelin-tests-XXXXXX"));
    if (folder->isValid()) {
        // Open to every user as the system's temporary folder is: a test that drops its rights
        // still reaches its files.
        QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                  | QFile::ExeOther);
        qputenv("TMPDIR", QFile::encodeName(folder->path()));
    }
    return folder;
}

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
    const auto temporaryFolder = ownTemporaryFolder();
    // The program's own application, with its safety net for a handler that fails.
    ui::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new ResetEachTest);
    // Under CTest each test's outcome is reported from its file, and the program succeeds when
    // it ran every test to its end.
    const QString results = qEnvironmentVariable("TARVELIN_TEST_RESULTS");
    if (!results.isEmpty())
        listeners.Append(new ResultFiles(results));
    const int failed = RUN_ALL_TESTS();
    // What the last test left loaded goes too, so that leak detection sees only real leaks.
    testsupport::resetAll();
    return results.isEmpty() ? failed : 0;
}
