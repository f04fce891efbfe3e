/*
 * Converts the 200-byte settings record to and from its fields, and reads, writes and updates it
 * in a file. fromBytes pads its input to kSize and slices the reserved bytes, user ID and data
 * folder at fixed offsets; toBytes rebuilds the same layout, cutting and blank-filling each text.
 * Each remember function reads the stored record, or starts from withDefaults when the file cannot
 * be read, changes one part and writes the whole record back through writeSettingsRecord, so the
 * fields it does not touch survive, reserved bytes included.
 */
#include "core/SettingsRecord.h"

#include "platform/Paths.h"
#include "platform/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

namespace ovra {

namespace {

// Texts are stored in the system's encoding (UTF-8 here), cut where a whole character still
// fits, so a long folder name never leaves half a character in the file.
QByteArray fixedField(const QString& text, int size) {
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > size) {
        int cut = size;
        // A byte of the form 10xxxxxx at the cut continues a character that began before it, so
        // the cut moves back to that character's first byte and drops it whole; "ab€" cut to 3
        // bytes: bytes[3] is 0x82, so cut becomes 2 and the field holds "ab ".
        while (cut > 0 && (quint8(bytes[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        bytes.truncate(cut);
    }
    // The bytes never exceed size here, so this only adds the blank fill.
    return bytes.leftJustified(size, ' ');
}

QString fieldText(const QByteArray& record, int offset, int size) {
    QByteArray bytes = record.mid(offset, size);
    // The trailing blanks are the fill, so a text that itself ended in spaces comes back without
    // them; leading blanks stay.
    while (bytes.endsWith(' ')) {
        bytes.chop(1);
    }
    return QString::fromUtf8(bytes);
}

// The program writes a folder's path as UTF-8 without control characters; a field holding
// anything else (NUL bytes, random bytes) is damaged and names no folder.
QString pathFieldText(const QByteArray& record, int offset, int size) {
    // hasError below reports any invalid UTF-8 in the decoded bytes, including a sequence cut at
    // the field's end.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString whole = utf8.decode(record.mid(offset, size));
    const bool hasControl = std::any_of(
        whole.begin(), whole.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    // NUL bytes and other control characters count as damage; a clean field is read again through
    // fieldText to drop its blank fill.
    return utf8.hasError() || hasControl ? QString() : fieldText(record, offset, size);
}

} // namespace

namespace {

constexpr char kInUse = 'U';

} // namespace

bool SettingsRecord::isDataFolderInUse() const {
    // Only the first reserved byte counts; a blank or any other byte there means not in use.
    return reserved.startsWith(kInUse);
}

void SettingsRecord::setDataFolderInUse() {
    // Padding first guarantees a byte 0 to set, even when reserved was shortened; the other
    // reserved bytes are kept as they were.
    reserved = reserved.leftJustified(kReservedSize, ' ');
    reserved[0] = kInUse;
}

bool SettingsRecord::holdsDataPath(const QString& dataFolder) {
    // Counts bytes, not characters: 100 characters of 'é' take 200 bytes and do not fit.
    return dataFolder.toUtf8().size() <= kDataPathSize;
}

SettingsRecord SettingsRecord::withDefaults(const QString& dataFolder) {
    SettingsRecord record;
    if (holdsDataPath(dataFolder)) {
        record.settingsDataPath = dataFolder;
    }
    return record;
}

SettingsRecord SettingsRecord::fromBytes(const QByteArray& bytes) {
    // whole is always exactly kSize bytes, so the slices below never run past its end.
    const QByteArray whole = bytes.left(kSize).leftJustified(kSize, ' ');
    SettingsRecord record;
    record.reserved = whole.left(kReservedSize);
    // Fields are tested against the bytes actually read: a 20-byte record keeps the default user
    // and gets no folder.
    if (bytes.size() >= kReservedSize + kLastUserIdSize) {
        record.lastUserId = fieldText(whole, kReservedSize, kLastUserIdSize);
    }
    // The folder is only read from a full record.
    if (bytes.size() >= kSize) {
        record.settingsDataPath =
            pathFieldText(whole, kReservedSize + kLastUserIdSize, kDataPathSize);
    }
    return record;
}

QByteArray SettingsRecord::toBytes() const {
    // A reserved longer than 9 bytes is cut and a shorter one padded, so the result is always 9 +
    // 25 + 166 = 200 bytes.
    return reserved.left(kReservedSize).leftJustified(kReservedSize, ' ') +
           fixedField(lastUserId, kLastUserIdSize) + fixedField(settingsDataPath, kDataPathSize);
}

std::optional<SettingsRecord> readSettingsRecord(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // At most kSize bytes are read; a short or empty file still yields a record through fromBytes.
    return SettingsRecord::fromBytes(in.read(SettingsRecord::kSize));
}

bool writeSettingsRecord(const QString& file, const SettingsRecord& record) {
    // Nothing is written unless the record's folder is reported made.
    if (!makePrivateFolder(QFileInfo(file).absolutePath()).isMade()) {
        return false;
    }
    QSaveFile out(file);
    // The owner-only permissions are set on the save file before the record is written into it.
    if (!out.open(QIODevice::WriteOnly) ||
        !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return false;
    }
    out.write(record.toBytes());
    // commit moves the finished file into place; when any step failed it returns false and the old
    // file stays.
    return out.commit();
}

bool rememberLastUserId(const QString& file, const QString& userId, const QString& dataPath) {
    SettingsRecord record =
        readSettingsRecord(file).value_or(SettingsRecord::withDefaults(dataPath));
    record.lastUserId = userId;
    return writeSettingsRecord(file, record);
}

bool rememberDataPath(const QString& file, const QString& dataPath) {
    const bool isDefault = dataPath == paths::defaultDataFolder();
    // The default folder is accepted even when too long to hold; any other too-long folder changes
    // nothing.
    if (!SettingsRecord::holdsDataPath(dataPath) && !isDefault) {
        return false;
    }
    SettingsRecord record =
        readSettingsRecord(file).value_or(SettingsRecord::withDefaults(dataPath));
    // A default folder too long to hold is stored as no folder, which the start reads as the
    // default.
    record.settingsDataPath = SettingsRecord::holdsDataPath(dataPath) ? dataPath : QString();
    record.setDataFolderInUse();
    return writeSettingsRecord(file, record);
}

bool rememberDataFolderInUse(const QString& file) {
    std::optional<SettingsRecord> record = readSettingsRecord(file);
    if (!record) {
        return false;
    }
    // Already marked: nothing to write, and that counts as success.
    if (record->isDataFolderInUse()) {
        return true;
    }
    record->setDataFolderInUse();
    return writeSettingsRecord(file, *record);
}

} // namespace ovra
