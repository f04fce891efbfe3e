#include "platform/FileIdentity.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace ovra {

namespace {

// The system's own bound on links followed in one path.
constexpr int kMostLinksFollowed = 40;

} // namespace

bool isSameFile(const QString& first, const QString& second) {
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

QString finalLinkTarget(const QString& path) {
    QFileInfo info(path);
    for (int followed = 0; info.isSymLink() && followed < kMostLinksFollowed; ++followed) {
        info = QFileInfo(info.symLinkTarget());
    }
    return info.absoluteFilePath();
}

} // namespace ovra
