#pragma once

#include "DataFolderFixture.h"
#include "ScriptedMessages.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <functional>

class QWidget;

namespace ovra::test {

// The end of the refusal every output command gives for one of the program's own files.
inline const QString kKeptFileRefusalEnd =
    QStringLiteral("is one of the company's data files or back-ups. Choose another name.");

// A way a user can name one of the program's own files as the target of an output: the folder
// they choose and the name they give.
struct KeptFileTarget {
    QString folder; // ends in '/'
    QString name;
    QString path() const { return folder + name; }
};

// Adds the column "way" and one row for each way: the database, its name in other letters, its
// journal, the card key, the settings record, the data folder by a relative path, a link to the
// data folder, a link to the card key, and the back-ups: a database or card key of another
// folder, and a working name of a back-up in the folder Back Up offers.
void addKeptFileTargetRows();
// Makes the row's way real for the fixture's data folder (links, a card key, the settings
// record, the working folder for a relative path) and returns it.
KeptFileTarget makeKeptFileTarget(const QString& way, const DataFolderFixture& fixture);

// The bytes of every file of the data folder, of the back-up folders and of the settings record,
// to show that a refused command changed none of them.
QMap<QString, QByteArray> keptFilesNow(const DataFolderFixture& fixture);

// Runs the command on the row's way and checks that the user was told the one refusal and that
// no file of the data folder and not the settings record changed.
void expectKeptFileRefused(const QString& way, const DataFolderFixture& fixture,
                           ScriptedMessages& messages,
                           const std::function<void(const KeptFileTarget&)>& command);

class ShellTestProgram;
// Clicks the window's Export PDF and answers the file dialog with the path, as a user typing it
// into the dialog's name box (a relative path from the working folder).
void clickExportPdf(ShellTestProgram& program, QWidget& window, const QString& path);

} // namespace ovra::test
