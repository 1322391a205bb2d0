// The main of a fuzz target outside libFuzzer (the normal build and the sanitizer build): every
// file named, and every file of every folder named (hidden ones left out), goes once through the
// target in name order. The target's own checks abort on a fault; a file that cannot be read
// fails the run, so a corpus moved away is not taken for one that passes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

QString scratch;

// The files a target keeps in the temporary folder (its loft, a saved workbook) go to a folder
// of this run, so that a test run leaves nothing behind. It is removed at exit after the
// target's statics (its open loft) are destroyed, since they are made after the atexit call.
void useScratchFolder()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return;
    dir.setAutoRemove(false);
    scratch = dir.path();
    qputenv("TMPDIR", QFile::encodeName(scratch));
    std::atexit([] { QDir(scratch).removeRecursively(); });
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList inputs;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir()) {
            const QDir dir(path);
            for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
                inputs << dir.filePath(name);
        } else {
            inputs << path;
        }
    }
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "usage: %s <file or folder>...\n", argv[0]);
        return 2;
    }
    useScratchFolder();
    LLVMFuzzerInitialize(&argc, &argv);
    for (const QString& path : std::as_const(inputs)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray data = file.readAll();
        std::fprintf(stderr, "Running: %s\n", qPrintable(path));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()));
    }
    std::fprintf(stderr, "Executed %lld inputs\n", static_cast<long long>(inputs.size()));
    return 0;
}
