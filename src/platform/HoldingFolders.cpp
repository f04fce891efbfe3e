#include "platform/HoldingFolders.h"

#include "platform/FolderEntries.h"
#include "platform/WriterNames.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace ovra {

namespace {

constexpr int kRandomDigits = 32;
constexpr int kPrefixBytes = sizeof(".Ovra-making.") - 1; // kHoldingFolderPrefix
static_assert(kLongestHoldingName == kPrefixBytes + kLongestWriterName + 1 + kRandomDigits);

const QRegularExpression kHoldingFolder(QStringLiteral("^") +
                                        QRegularExpression::escape(kHoldingFolderPrefix) +
                                        writerPattern() + QStringLiteral("~[0-9a-f]{32}$"));

bool isHoldingMode(mode_t mode) {
    return mode == 0700 || mode == (S_ISGID | 0700);
}

// The modes a new folder has on its way: as made in the holding folder (0700, with the setgid
// bit of a setgid holding folder), then as given for its place (0700; 02770 or 03770 in a shared
// folder).
bool isNewFolderMode(mode_t mode) {
    return mode == 0700 || mode == (S_ISGID | 0700) || mode == (S_ISGID | 0770) ||
           mode == (S_ISGID | S_ISVTX | 0770);
}

bool isAsMade(const struct stat& folder, uid_t user, bool keepsNoOwners,
              bool (*isMadeMode)(mode_t)) {
    return S_ISDIR(folder.st_mode) &&
           (keepsNoOwners || (folder.st_uid == user && isMadeMode(folder.st_mode & 07777)));
}

} // namespace

QByteArray holdingFolderNameOf(const ProgramIdentity& maker) {
    quint64 random[2];
    QRandomGenerator::system()->fillRange(random);
    QByteArray digits;
    for (const quint64 part : random) {
        digits += QByteArray::number(part, 16).rightJustified(kRandomDigits / 2, '0');
    }
    return QFile::encodeName(kHoldingFolderPrefix + writerNameOf(maker)) + '~' + digits;
}

std::optional<ProgramIdentity> makerOfHoldingFolder(const QByteArray& name) {
    const QRegularExpressionMatch match = kHoldingFolder.match(QFile::decodeName(name));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return writerOf(match, 1);
}

std::optional<QByteArray> folderLeftInHolding(const FileDescriptor& holding, uid_t user,
                                              bool keepsNoOwners) {
    struct stat info {};
    if (::fstat(holding.get(), &info) != 0 || !isAsMade(info, user, keepsNoOwners, isHoldingMode)) {
        return std::nullopt;
    }
    const std::vector<FolderEntry> entries = folderEntriesWithKinds(holding);
    if (entries.empty()) {
        return QByteArray();
    }
    if (entries.size() != 1) {
        return std::nullopt;
    }
    const QByteArray& name = entries.front().name;
    const FileDescriptor made(
        ::openat(holding.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat madeInfo {};
    if (!made.isOpen() || ::fstat(made.get(), &madeInfo) != 0 ||
        !isAsMade(madeInfo, user, keepsNoOwners, isNewFolderMode) ||
        !folderEntries(made).isEmpty()) {
        return std::nullopt;
    }
    return name;
}

} // namespace ovra
