// Usage: ovra-pictures [--out folder] [name ...]
// Renders the program's windows headless on a sample company into docs/ (or the folder given).
// Names choose the pictures whose file name contains one of them; without names, all are made.
// Each subsystem defines its pictures with OVRA_PICTURE in its own file of this folder.

#include "PictureRegistry.h"
#include "PictureSession.h"
#include "reports/StoredFaces.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <exception>
#include <vector>

namespace ovra::pictures {
namespace {
struct Entry {
    QString fileName;
    PictureMaker maker;
};
std::vector<Entry>& entries() {
    static std::vector<Entry> all;
    return all;
}
} // namespace

PictureRegistration::PictureRegistration(const char* fileName, PictureMaker maker) {
    entries().push_back({QString::fromUtf8(fileName), std::move(maker)});
}

} // namespace ovra::pictures

int main(int argc, char** argv) {
    // Pictures never need a display, and look the same wherever they are made.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ovra::drawStoredFacesWithMetricTwins();
    QStringList names = app.arguments().mid(1);
    QString folder = QStringLiteral(OVRA_DOCS_DIR);
    if (const qsizetype out = names.indexOf(QStringLiteral("--out")); out >= 0) {
        if (out + 1 >= names.size()) {
            std::fputs("--out needs a folder\n", stderr);
            return 2;
        }
        folder = names.takeAt(out + 1);
        names.removeAt(out);
    }
    QDir().mkpath(folder);
    int made = 0;
    int failed = 0;
    for (const auto& entry : ovra::pictures::entries()) {
        const bool chosen =
            names.isEmpty() || std::any_of(names.begin(), names.end(), [&](const QString& name) {
                return entry.fileName.contains(name);
            });
        if (!chosen) {
            continue;
        }
        const QString file = QDir(folder).filePath(entry.fileName);
        try {
            ovra::pictures::PictureSession session;
            const QImage image = entry.maker(session);
            if (image.isNull() || !image.save(file)) {
                throw std::runtime_error("nothing to save");
            }
            std::printf("%s\n", qPrintable(file));
            ++made;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(entry.fileName), error.what());
            ++failed;
        }
    }
    std::printf("%d pictures made, %d failed\n", made, failed);
    return failed == 0 ? 0 : 1;
}
