#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ovra {

// The settings record "OvraSmallBusiness.ini": one record of 200 bytes, 9 reserved bytes, the
// last signed-in user ID (25) and the data folder (166), each text left-aligned and filled with
// blanks. Read whole and always written back whole, reserved bytes included.
struct SettingsRecord {
    static constexpr int kSize = 200;
    static constexpr int kReservedSize = 9;
    static constexpr int kLastUserIdSize = 25;
    static constexpr int kDataPathSize = 166;

    QByteArray reserved = QByteArray(kReservedSize, ' ');
    QString lastUserId = QStringLiteral("Administrator"); // LastUserID
    QString settingsDataPath;                             // SettingsDataPath, ends in '/'

    // Whether a company database has been opened in the record's data folder: a later start that
    // finds none there reports it lost instead of making a new sample company. Kept as "U" in the
    // first reserved byte, which records of older programs leave blank.
    bool isDataFolderInUse() const;
    void setDataFolderInUse();

    // Whether the field holds the folder's path whole (its UTF-8 fits in kDataPathSize bytes).
    static bool holdsDataPath(const QString& dataFolder);
    // The record of a first start: the administrator and the given data folder, or no folder when
    // its path is too long to hold (the start then uses the default folder without remembering).
    static SettingsRecord withDefaults(const QString& dataFolder);
    // Reads the fields of a record. A record shorter than kSize, or whose data folder holds
    // control characters or bytes that are not UTF-8, is damaged: its data folder reads as none,
    // and a field it holds whole is kept.
    static SettingsRecord fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;
};

// The record stored in the file, or nothing when the file is missing or cannot be read.
std::optional<SettingsRecord> readSettingsRecord(const QString& file);
// Replaces the file whole (through a temporary file, so a failure leaves the old record),
// creating its folder when needed. False when it could not be written.
bool writeSettingsRecord(const QString& file, const SettingsRecord& record);

// Rewrites one field of the stored record and keeps the others; a missing record starts from the
// defaults with the given data folder. False when it could not be written.
bool rememberLastUserId(const QString& file, const QString& userId, const QString& dataPath);
// A data folder whose path the record cannot hold whole is not written (false), except the
// default folder, which is remembered as no folder. The folder has been started on: it is in use.
bool rememberDataPath(const QString& file, const QString& dataPath);
// Marks the record's data folder in use, unless it is already. False when it could not be
// written.
bool rememberDataFolderInUse(const QString& file);

} // namespace ovra
