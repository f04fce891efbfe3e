#include "platform/WriterNames.h"

#include <QFile>
#include <QStringList>

namespace ovra {

namespace {

// Each part's share of kLongestWriterName, in bytes.
constexpr int kLongestHostName = 64;
constexpr int kLongestComputerId = 40;
constexpr int kLongestNumber = 20;
constexpr int kSeparators = 5;
static_assert(kLongestWriterName ==
              kLongestHostName + 2 * kLongestComputerId + 3 * kLongestNumber + kSeparators);

constexpr QChar kSeparator = QLatin1Char('~');

} // namespace

QString writerNameOf(const ProgramIdentity& writer) {
    return QStringList{cutToBytes(writer.hostName, kLongestHostName),
                       cutToBytes(writer.machineId, kLongestComputerId),
                       cutToBytes(writer.bootId, kLongestComputerId),
                       QString::number(writer.pidNamespace),
                       QString::number(writer.processId),
                       QString::number(writer.startTicks)}
        .join(kSeparator);
}

QString writerPattern() {
    return QStringLiteral("(.*?)~([^~.]*)~([^~.]*)~(\\d+)~(\\d+)~(\\d+)");
}

ProgramIdentity writerOf(const QRegularExpressionMatch& match, int first) {
    ProgramIdentity writer;
    writer.hostName = match.captured(first);
    writer.machineId = match.captured(first + 1);
    writer.bootId = match.captured(first + 2);
    writer.pidNamespace = match.captured(first + 3).toLongLong();
    writer.processId = match.captured(first + 4).toLongLong();
    writer.startTicks = match.captured(first + 5).toLongLong();
    return writer;
}

QString cutToBytes(const QString& text, int longest) {
    const QByteArray bytes = QFile::encodeName(text);
    if (bytes.size() <= longest) {
        return text;
    }
    qsizetype end = longest;
    while (end > 0 && (uchar(bytes[end]) & 0xC0) == 0x80) {
        --end;
    }
    return QFile::decodeName(bytes.left(end));
}

} // namespace ovra
