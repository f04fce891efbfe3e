/*
 * Tests the e-mail list files: parsing and writing the comma-separated format, and the checks on
 * list names, addresses and list sizes. Other tests cover how listing, reading, writing, renaming
 * and deleting behave when the list folder is a link, is swapped for one while in use, lies under
 * a linked installation folder, or is closed to the user by permissions. Each operation that can
 * fail returns an optional message, empty on success; tests check that message and then the files
 * actually on disk. Helpers read a file's bytes and snapshot a folder's files with their contents,
 * so a folder can be compared before and after.
 */
#include "mailing/EmailListFiles.h"

#include "ActingAs.h"
#include "DataFolderFixture.h"
#include "TestRegistry.h"
#include "WorkingFileNames.h"
#include "platform/FileOwners.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace ovra;

namespace {

// Returns a marker rather than empty bytes when the file cannot be opened, so a missing file never
// compares equal to an empty one.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// QVERIFY here returns only from this helper, so a failed write is recorded while the calling test
// carries on.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
}

// Every file of a folder with its content.
QMap<QString, QByteArray> filesIn(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        files.insert(name, contentOf(QDir(folder).filePath(name)));
    }
    return files;
}

} // namespace

class EmailListFilesTest : public QObject {
    Q_OBJECT
private slots:
    // A comma ends the address before it, and entries between commas are kept even when empty. A
    // single final comma therefore adds nothing, while two add one empty address.
    void readsEveryCommaAsTheEndOfAnAddress_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("one") << QByteArray("a@x.org") << QStringList{"a@x.org"};
        QTest::newRow("empty entries") << QByteArray(",a,,b") << QStringList{"", "a", "", "b"};
        QTest::newRow("comma last") << QByteArray("a,") << QStringList{"a"};
        QTest::newRow("two commas last") << QByteArray("a,,") << QStringList{"a", ""};
    }
    void readsEveryCommaAsTheEndOfAnAddress() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, addresses);
        QCOMPARE(parseEmailList(content), addresses);
    }

    // A written list is its addresses joined by commas in UTF-8, with no final comma: 9 + 1 + 9 +
    // 1 + 10 bytes make 30, the ë taking two. The file must not be readable by group or others.
    // Writing an empty list leaves a 0-byte file rather than removing it.
    void writesAListByteForByte() {
        QTemporaryDir dir;
        const QString folder = emailListFolder(dir.path() + QStringLiteral("/Install/"));
        // Folder operations return a message only on failure, so an empty optional here means
        // success.
        QVERIFY(!makeEmailListFolder(folder));
        QVERIFY(QFileInfo(folder).isDir());
        const QString path = folder + QStringLiteral("Club");
        const QStringList addresses{"ann@x.org", "bob@y.org", QString::fromUtf8("zoë@z.org")};
        QVERIFY(!writeEmailList(path, addresses));
        QCOMPARE(contentOf(path), QByteArray("ann@x.org,bob@y.org,zo\xc3\xab@z.org"));
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        const EmailListContent read = readEmailList(path);
        QCOMPARE(read.addresses, addresses);
        QCOMPARE(read.fileSize, 30);
        QVERIFY(!writeEmailList(path, {}));
        QCOMPARE(QFileInfo(path).size(), 0);
        QCOMPARE(emailListNames(folder), QStringList{"Club"});
    }

    // Every name the name check takes can name a list file: the working file the list is written
    // through carries none of it. A name whose file name would pass 255 bytes is refused.
    void everyNameTheCheckTakesCanBeWritten_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        const QChar accented(0xE9); // two bytes
        const QChar han(0x6F22);    // three bytes
        QTest::newRow("100 accented letters") << QString(100, accented) << false;
        QTest::newRow("85 letters of three bytes") << QString(85, han) << false;
        // 85 three-byte letters make 255 bytes; 86 make 258, one letter past the limit, while 100
        // two-byte letters make only 200.
        QTest::newRow("86 letters of three bytes") << QString(86, han) << true;
        QTest::newRow("100 letters of three bytes") << QString(100, han) << true;
    }
    void everyNameTheCheckTakesCanBeWritten() {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        QCOMPARE(emailListNameRefusal(name).has_value(), refused);
        if (refused) {
            return;
        }
        QTemporaryDir dir;
        const QString folder = emailListFolder(dir.path() + QStringLiteral("/"));
        QVERIFY(!makeEmailListFolder(folder));
        const std::optional<QString> failure = writeEmailList(folder + name, {"a@x.org"});
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        QCOMPARE(emailListNames(folder), QStringList{name});
        QCOMPARE(readEmailList(folder + name).addresses, QStringList{"a@x.org"});
        // No working entry may remain in the folder after the write.
        QCOMPARE(test::workingEntriesIn(folder), QStringList());
    }

    // A list folder that is a link leads to another folder of the user: its files are neither
    // listed, read, written, renamed nor deleted, and the refusal names the folder.
    void aLinkedListFolderIsRefused() {
        QTemporaryDir dir;
        const QString elsewhere = dir.path() + QStringLiteral("/keys/");
        QVERIFY(QDir().mkpath(elsewhere));
        QFile key(elsewhere + "id_rsa");
        QVERIFY(key.open(QIODevice::WriteOnly) && key.write("secret") == 6);
        key.close();
        const QString folder = emailListFolder(dir.path() + QStringLiteral("/Install/"));
        QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/Install")));
        // cleanPath drops the trailing separator, so the link is created under the folder's own
        // name.
        QVERIFY(QFile::link(QDir::cleanPath(elsewhere), QDir::cleanPath(folder)));
        const QString refusal = QStringLiteral("The e-mail list folder %1 is a link to another "
                                               "folder.")
                                    .arg(QDir::toNativeSeparators(folder));
        const std::optional<QString> made = makeEmailListFolder(folder);
        QVERIFY(made && made->startsWith(refusal));
        QCOMPARE(emailListNames(folder), QStringList());
        const EmailListContent read = readEmailList(folder + "id_rsa");
        QVERIFY2(read.failure.startsWith(QStringLiteral("The e-mail list folder")),
                 qPrintable(read.failure));
        QVERIFY(read.addresses.isEmpty());
        const std::optional<QString> written = writeEmailList(folder + "id_rsa", {"a@x.org"});
        QVERIFY(written && written->startsWith(refusal));
        // Rename and delete return a failure message, so true here means each refused and did
        // nothing.
        QVERIFY(renameEmailList(folder, "id_rsa", "Club"));
        QVERIFY(deleteEmailList(folder, "id_rsa"));
        QCOMPARE(contentOf(elsewhere + "id_rsa"), QByteArray("secret"));
        QCOMPARE(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden), QStringList{"id_rsa"});
    }

    // Another user who may write the installation folder swaps the list folder for a link to
    // a private folder of the user: between two operations, and over and over while they run.
    // Every operation acts in the folder it opened or refuses, so the private folder never
    // changes.
    void aListFolderSwappedForALinkLeavesTheOtherFolderAlone() {
        QTemporaryDir dir;
        const QString install = dir.path() + QStringLiteral("/Install/");
        const QString folder = emailListFolder(install);
        const QString decoy = install + QStringLiteral("Decoy");
        const QString victim = dir.path() + QStringLiteral("/private");
        QVERIFY(QDir().mkpath(victim) && !makeEmailListFolder(folder));
        writeFile(victim + "/Customers", "secret");
        writeFile(victim + "/Gone", "kept");
        const QMap<QString, QByteArray> before = filesIn(victim);
        QVERIFY(QFile::link(victim, decoy));
        // renameat2 with RENAME_EXCHANGE trades the two names in one step. After one swap, the
        // list folder's path is the link to the private folder and the real list folder sits at
        // Decoy.
        const auto swap = [&] {
            return ::renameat2(AT_FDCWD, QFile::encodeName(QDir::cleanPath(folder)).constData(),
                               AT_FDCWD, QFile::encodeName(decoy).constData(),
                               RENAME_EXCHANGE) == 0;
        };
        // Results are ignored here; only the private folder's files are compared afterwards.
        const auto useLists = [&] {
            writeEmailList(folder + "Customers", {"a@x.org"});
            renameEmailList(folder, "Customers", "Gone");
            deleteEmailList(folder, "Gone");
            writeEmailList(folder + "Gone", {"b@x.org"});
            readEmailList(folder + "Customers");
        };
        // One run on the real folder, then a swap so that every call below meets the link.
        useLists();
        QVERIFY(swap());
        const QString refusal = QStringLiteral("The e-mail list folder %1 is a link")
                                    .arg(QDir::toNativeSeparators(folder));
        const std::optional<QString> written = writeEmailList(folder + "Customers", {"a@x.org"});
        QVERIFY(written && written->startsWith(refusal));
        QVERIFY(renameEmailList(folder, "Customers", "Gone"));
        QVERIFY(deleteEmailList(folder, "Gone"));
        // The private folder holds files, yet listing through the link shows none.
        QCOMPARE(emailListNames(folder), QStringList());
        QCOMPARE(filesIn(victim), before);
        // Swapping back restores the real folder before the swapping thread starts, so the 300
        // rounds begin on it and then race the swaps.
        QVERIFY(swap());
        std::atomic<bool> done = false;
        std::thread swapper([&] {
            while (!done) {
                swap();
            }
        });
        for (int round = 0; round < 300; ++round) {
            useLists();
        }
        done = true;
        swapper.join();
        QCOMPARE(filesIn(victim), before);
    }

    // The installation folder moved to another disk and linked back: its own list folder is
    // used as any other.
    void aLinkedInstallationFolderHoldsUsableLists() {
        // Only the list folder itself must not be a link. Here the link is the installation folder
        // above it, every operation succeeds, and the list lands in the moved folder.
        test::DataFolderFixture home;
        const QString install = QFileInfo(QDir::cleanPath(paths::defaultDataFolder())).path();
        const QString moved = home.root() + QStringLiteral("other-disk/Ovra Small Business");
        QVERIFY(QDir().mkpath(moved + "/Data"));
        QVERIFY(QFile::link(moved, install));
        const QString folder = emailListFolder(install + QLatin1Char('/'));
        QVERIFY(!makeEmailListFolder(folder));
        QVERIFY(!writeEmailList(folder + "Club", {"a@x.org"}));
        QVERIFY(!renameEmailList(folder, "Club", "Members"));
        QCOMPARE(emailListNames(folder), QStringList{"Members"});
        QCOMPARE(readEmailList(folder + "Members").addresses, QStringList{"a@x.org"});
        QCOMPARE(contentOf(moved + "/EmailLists/Members"), QByteArray("a@x.org"));
        QVERIFY(!deleteEmailList(folder, "Members"));
    }

    // Renaming onto an existing name fails and leaves that list's bytes; deleting a list that is
    // already gone fails too.
    void renamesNeverOverAnotherList() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        QVERIFY(!writeEmailList(folder + "a", {"a@x.org"}));
        QVERIFY(!writeEmailList(folder + "B", {"b@x.org"}));
        QVERIFY(renameEmailList(folder, "a", "B"));
        QCOMPARE(contentOf(folder + "B"), QByteArray("b@x.org"));
        QVERIFY(!renameEmailList(folder, "a", "c"));
        QCOMPARE(emailListNames(folder), (QStringList{"B", "c"}));
        QVERIFY(!deleteEmailList(folder, "c"));
        QVERIFY(deleteEmailList(folder, "c"));
        QCOMPARE(emailListNames(folder), QStringList{"B"});
    }

    // Where the system keeps a list from this user, Rename and Delete say why, both when asked
    // (before anything is done) and when they fail: another user's list that a folder with the
    // sticky bit keeps from this one, named with its maker, or a lists' folder this user may not
    // write in, named with the reason.
    void aListKeptFromThisUserIsNamedWithTheReason_data() {
        QTest::addColumn<bool>("othersList");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QString>("reason");
        QTest::newRow("delete another user's list") << true << true << "it may not be deleted.";
        QTest::newRow("rename another user's list") << true << false << "it may not be renamed.";
        QTest::newRow("delete in a folder closed to this user") << false << true << QString();
        QTest::newRow("rename in a folder closed to this user") << false << false << QString();
    }
    void aListKeptFromThisUserIsNamedWithTheReason() {
        QFETCH(bool, othersList);
        QFETCH(bool, deleting);
        QFETCH(QString, reason);
        // Only the superuser can give the list to another user and then act as an ordinary one, so
        // the test skips otherwise.
        if (::geteuid() != 0) {
            QSKIP("Only the superuser can give a list to another user and act as an ordinary one.");
        }
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/Lists/");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!writeEmailList(folder + "Theirs", {"a@x.org"}));
        QVERIFY(::chown(QFile::encodeName(folder + "Theirs").constData(),
                        othersList ? test::kAnotherUser : test::kOrdinaryUser, gid_t(-1)) == 0);
        // 01777 lets every user write in the folder but, through the sticky bit, not remove or
        // rename another user's file. 0755 lets only its owner, the superuser, write in it.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), othersList ? 01777 : 0755) == 0);
        QVERIFY(test::openToOtherUsersSearch(folder));
        const QString expected =
            othersList ? QStringLiteral("Theirs in %1 was made by user %2; %3")
                             .arg(folder, userNameOf(test::kAnotherUser), reason)
                       : QStringLiteral("No permission to write in the folder.\n\n") + folder;
        std::optional<QString> refusal;
        std::optional<QString> failure;
        {
            // The ordinary user is acted as only within this block; leaving it returns to the
            // superuser before the folder is listed below.
            const test::ActingAs user;
            QVERIFY(user.isActing());
            refusal = listFileRefusal(folder, "Theirs", dir.path() + QStringLiteral("/Data/"),
                                      deleting ? OthersFileUse::Delete : OthersFileUse::Rename);
            failure = deleting ? deleteEmailList(folder, "Theirs")
                               : renameEmailList(folder, "Theirs", "Ours");
        }
        // Asked beforehand, listFileRefusal names only another user's list; a folder closed to
        // this user shows only when the operation itself fails. Either way, the list stays in
        // place.
        QCOMPARE(refusal.value_or(QString()), othersList ? expected : QString());
        QCOMPARE(failure.value_or(QString()), expected);
        QCOMPARE(emailListNames(folder), QStringList{"Theirs"});
    }

    void refusesNamesThatLeaveTheFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        // A name is refused if it has a separator of either kind, starts with a dot, holds a
        // control character or passes 100 characters. Spaces and dots inside a name pass.
        QTest::newRow("parent") << "../x" << true;
        QTest::newRow("sub-folder") << "a/b" << true;
        QTest::newRow("backslash") << "a\\b" << true;
        QTest::newRow("hidden") << ".x" << true;
        QTest::newRow("dot dot") << ".." << true;
        QTest::newRow("control character") << "a\tb" << true;
        QTest::newRow("101 characters") << QString(101, 'x') << true;
        QTest::newRow("100 characters") << QString(100, 'x') << false;
        QTest::newRow("with an extension") << "Club list.txt" << false;
    }
    void refusesNamesThatLeaveTheFolder() {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        QCOMPARE(emailListNameRefusal(name).has_value(), refused);
    }

    void refusesAddressesTheFormatCannotKeep_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("refused");
        // A comma would end the address when the file is read back; semicolons and blanks are
        // refused too, all under one title.
        QTest::newRow("plain") << "ann@x.org" << false;
        QTest::newRow("comma") << "ann@x.org,bob@y.org" << true;
        QTest::newRow("semicolon") << "ann@x.org;bob" << true;
        QTest::newRow("blank") << "ann @x.org" << true;
    }
    void refusesAddressesTheFormatCannotKeep() {
        QFETCH(QString, address);
        QFETCH(bool, refused);
        const std::optional<MessageText> refusal = emailAddressRefusal(address);
        QCOMPARE(refusal.has_value(), refused);
        if (refused) {
            QCOMPARE(refusal->title, QStringLiteral("Invalid Email Address"));
        }
    }

    void warnsOfListsNearTheClipboardLimit_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("title");
        // Up to 30000 bytes gives no warning, 30001 to 32768 warns that the list is around 32K,
        // and anything larger warns that it exceeds 32K.
        QTest::newRow("30000") << qint64(30000) << "";
        QTest::newRow("30001") << qint64(30001) << "Email List is Around 32K";
        QTest::newRow("32768") << qint64(32768) << "Email List is Around 32K";
        QTest::newRow("32769") << qint64(32769) << "Email List Exceeds 32K";
    }
    void warnsOfListsNearTheClipboardLimit() {
        QFETCH(qint64, size);
        QFETCH(QString, title);
        const std::optional<MessageText> warning = clipboardSizeWarning(size);
        QCOMPARE(warning ? warning->title : QString(), title);
        if (warning) {
            QVERIFY(warning->text.endsWith(
                "\n\nIt's probably a good idea to limit email lists to 500 or 1000."));
        }
    }
};

OVRA_TEST(EmailListFilesTest)
#include "EmailListFilesTest.moc"
