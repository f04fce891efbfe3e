/*
 * Drives the graphic selection dialog through SelectGraphic, on a bare AppState with scripted
 * messages and a fixed clock. The tests cover the folder's file list, the graphics folder list,
 * previews, copying in, replacing, deleting, refusals and disk errors. Each test gets a fresh
 * install folder. run() installs a runDialog callback that stores the dialog, shows it and runs
 * the test's steps before returning its result, so every widget check happens inside the drive
 * function while the dialog is open. On OK, SelectGraphic returns the chosen name, which is an
 * empty string after "no graphic", and keys.isDialogCancelled records a Cancel.
 */
#include "receipts/ui/SelectGraphicDialog.h"

#include "ActingAs.h"
#include "ListClicks.h"
#include "ScriptedMessages.h"
#include "TestPictures.h"
#include "TestRegistry.h"
#include "core/AppState.h"
#include "platform/FileOwners.h"
#include "receipts/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <sys/stat.h>
#include <unistd.h>

using namespace ovra;
using namespace ovra::test;

// The graphics folder dialog on a temporary install folder holding "logo.png" (blue),
// "Sunset.PNG" (red) and a text file; its graphics folder is not made yet.
class SelectGraphicDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> install_;
    // state_ refers to the messages and the clock, so it is declared after them and destroyed
    // before them.
    std::unique_ptr<ScriptedMessages> messages_;
    std::unique_ptr<FixedClock> clock_;
    std::unique_ptr<AppState> state_;
    // Points at the dialog only while run's callback is active; find() and the helpers below rely
    // on it.
    QDialog* dialog_ = nullptr;

    QString installed(const QString& name) const { return install_->filePath(name); }
    QString graphic(const QString& name) const { return installed("Graphics/" + name); }
    template <typename Control> Control* find(const char* name) const {
        return dialog_->findChild<Control*>(QLatin1String(name));
    }
    void click(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    void selectIn(const char* list, const QString& entry) {
        QListWidget* widget = find<QListWidget>(list);
        clickRow(widget, widget->row(widget->findItems(entry, Qt::MatchExactly).value(0)));
    }
    QStringList entries(const char* list) const {
        QStringList texts;
        for (int row = 0; row < find<QListWidget>(list)->count(); ++row) {
            texts << find<QListWidget>(list)->item(row)->text();
        }
        return texts;
    }
    QString selected() const {
        const QList<QListWidgetItem*> items = find<QListWidget>("lstGraphics")->selectedItems();
        return items.isEmpty() ? QString() : items.first()->text();
    }
    // The colour in the middle of a shown preview.
    QColor previewColour(const char* image) const {
        const QLabel* label = find<QLabel>(image);
        if (!label->isVisible()) {
            return {};
        }
        const QImage shown = label->pixmap().toImage();
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    }
    // Runs the dialog, driving it once shown.
    std::optional<QString> run(const QString& current, const QStringList& inUse,
                               const std::function<void()>& drive) {
        // drive is copied into the callback; the steps run between show() and the result being
        // returned.
        state_->runDialog = [this, drive](QDialog& dialog) {
            dialog_ = &dialog;
            dialog.show();
            drive();
            return dialog.result();
        };
        return SelectGraphic(*state_, current, inUse, nullptr);
    }

private slots:
    void init() {
        install_ = std::make_unique<QTemporaryDir>();
        messages_ = std::make_unique<ScriptedMessages>();
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2024, 7, 17), QTime(10, 0)));
        state_ = std::make_unique<AppState>(*messages_, *clock_);
        // The graphics folder is not created here, so tests that need files in it make it first.
        state_->paths.installPath = install_->path() + "/";
        state_->paths.graphicsPath = installed("Graphics/");
        QVERIFY(writePicture(installed("logo.png"), PictureFormat::Png, {40, 20}, 96, Qt::blue));
        QVERIFY(writePicture(installed("Sunset.PNG"), PictureFormat::Png, {40, 20}, 96, Qt::red));
        QVERIFY(writeText(installed("notes.txt"), "x"));
    }

    // File1 lists only the install folder's pictures with their case kept, leaving out notes.txt,
    // and makes the first row current. lstGraphics lists broken.jpg before Logo.PNG and selects
    // Logo.PNG for the current "logo.png", so case is ignored in both. An unreadable file shows
    // the error label instead of a preview, and OK still returns it.
    void opensOnTheInstallFolderWithTheCurrentGraphicChosen() {
        QDir().mkpath(graphic(""));
        QVERIFY(writePicture(graphic("Logo.PNG"), PictureFormat::Png, {40, 20}, 96, Qt::green));
        QVERIFY(writeText(graphic("broken.jpg"), "no picture"));
        const std::optional<QString> chosen = run("logo.png", {}, [this] {
            QCOMPARE(dialog_->objectName(), QStringLiteral("frmSelectGraphics"));
            QCOMPARE(dialog_->windowTitle(), QStringLiteral("Select Graphic"));
            QCOMPARE(find<QGroupBox>("fraGraphicsDirectory")->title(),
                     "Ovra Graphics Directory - " + graphic(""));
            QCOMPARE(find<QLabel>("lblGraphicTypes")->text(),
                     QStringLiteral("JPG, GIF, BMP and PNG"));
            QCOMPARE(entries("File1"), QStringList({"logo.png", "Sunset.PNG"}));
            QCOMPARE(find<QListWidget>("File1")->currentRow(), 0);
            QCOMPARE(previewColour("imgSmall"), QColor(Qt::blue));
            QCOMPARE(entries("lstGraphics"), QStringList({"broken.jpg", "Logo.PNG"}));
            QCOMPARE(selected(), QStringLiteral("Logo.PNG"));
            QCOMPARE(previewColour("imgLarge"), QColor(Qt::green));

            selectIn("lstGraphics", "broken.jpg");
            QVERIFY(!find<QLabel>("imgLarge")->isVisible());
            QCOMPARE(find<QLabel>("lblErrorLoadingSelectedPicture")->text(),
                     QStringLiteral("Error Loading\nNot a picture."));
            QVERIFY(find<QLabel>("lblErrorLoadingSelectedPicture")->isVisible());
            click("cmdOK");
        });
        QCOMPARE(chosen, std::optional<QString>("broken.jpg"));
        QVERIFY(!state_->keys.isDialogCancelled);
        QVERIFY(!state_->isBusy());
    }

    // Opening the dialog creates the missing graphics folder. A copy is listed, selected and
    // previewed without any message.
    void aCopyIsListedAndChosen() {
        const std::optional<QString> chosen = run({}, {}, [this] {
            QVERIFY(QFileInfo(graphic("")).isDir());
            QCOMPARE(selected(), QString());
            selectIn("File1", "Sunset.PNG");
            QCOMPARE(previewColour("imgSmall"), QColor(Qt::red));
            click("cmdCopyPicture");
            QVERIFY(messages_->shown().isEmpty());
            QCOMPARE(entries("lstGraphics"), QStringList({"Sunset.PNG"}));
            QCOMPARE(selected(), QStringLiteral("Sunset.PNG"));
            QCOMPARE(previewColour("imgLarge"), QColor(Qt::red));
            click("cmdOK");
        });
        QCOMPARE(chosen, std::optional<QString>("Sunset.PNG"));
        // The copied file is read back from disk to show it is a real picture.
        QCOMPARE(loadPicture(graphic("Sunset.PNG")).image.pixelColor(0, 0), QColor(Qt::red));
    }

    // The first copy, answered No, leaves the green file. The second, answered Yes, replaces it
    // with the blue source and selects it. Cancel then sets isDialogCancelled.
    void aReplacementIsAskedFirst() {
        QDir().mkpath(graphic(""));
        QVERIFY(writePicture(graphic("logo.png"), PictureFormat::Png, {40, 20}, 96, Qt::green));
        run("logo.png", {}, [this] {
            selectIn("File1", "logo.png");
            messages_->answer(false);
            click("cmdCopyPicture");
            QCOMPARE(messages_->titles(), QStringList({"Replace Graphic?"}));
            QCOMPARE(messages_->last().text,
                     graphic("logo.png") + " already exists.\nDo you want to replace it?");
            QCOMPARE(loadPicture(graphic("logo.png")).image.pixelColor(0, 0), QColor(Qt::green));

            messages_->answer(true);
            click("cmdCopyPicture");
            QCOMPARE(loadPicture(graphic("logo.png")).image.pixelColor(0, 0), QColor(Qt::blue));
            QCOMPARE(selected(), QStringLiteral("logo.png"));
            QCOMPARE(previewColour("imgLarge"), QColor(Qt::blue));
            click("cmdCancel");
        });
        QVERIFY(state_->keys.isDialogCancelled);
    }

    void copyingFromTheGraphicsFolderItselfIsRefused() {
        QDir().mkpath(graphic(""));
        QVERIFY(writePicture(graphic("kept.png"), PictureFormat::Png, {4, 4}, 96, Qt::red));
        run({}, {}, [this] {
            // The folder tree is clicked at the Graphics item's centre after scrolling to it.
            // QTRY_COMPARE waits for the file list to follow.
            auto* folders = find<QTreeWidget>("Dir1");
            QTreeWidgetItem* item =
                folders->findItems("Graphics", Qt::MatchExactly | Qt::MatchRecursive).value(0);
            QVERIFY(item);
            folders->scrollToItem(item);
            QTest::mouseClick(folders->viewport(), Qt::LeftButton, {},
                              folders->visualItemRect(item).center());
            QTRY_COMPARE(entries("File1"), QStringList({"kept.png"}));
            click("cmdCopyPicture");
            QCOMPARE(messages_->titles(), QStringList({"Copy Not Allowed"}));
            QCOMPARE(messages_->last().text,
                     QStringLiteral("Cannot copy from Ovra Graphics Directory."));
            click("cmdCancel");
        });
    }

    // The source is removed after it is selected, so the copy fails with an error naming its path.
    // No file, not even a hidden one, is left in the graphics folder.
    void aCopyThatFailsAddsNothing() {
        run({}, {}, [this] {
            selectIn("File1", "Sunset.PNG");
            QVERIFY(QFile::remove(installed("Sunset.PNG")));
            click("cmdCopyPicture");
            QCOMPARE(messages_->titles(), QStringList({"Disk Error"}));
            QVERIFY(messages_->last().text.endsWith(installed("Sunset.PNG")));
            QCOMPARE(entries("lstGraphics"), QStringList());
            QCOMPARE(QDir(graphic("")).entryList(QDir::Files | QDir::Hidden), QStringList());
            click("cmdCancel");
        });
    }

    // Where the system keeps a picture of the graphics folder from this user, its delete and
    // replace say why: another user's picture that the folder's sticky bit keeps from this one,
    // named with its maker before anything is asked, or a folder this user may not write in,
    // named with the reason.
    void aPictureKeptFromThisUserIsNamedWithTheReason_data() {
        // othersPicture puts the picture under kAnotherUser in a sticky folder; otherwise
        // kOrdinaryUser owns it in a folder only its owner may write. For another user's picture
        // the error comes before any question. In the closed folder the delete question comes
        // first, and the reason column is unused.
        QTest::addColumn<bool>("othersPicture");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("reason");
        QTest::newRow("delete another user's picture")
            << true << true << QStringList{"Disk Error"} << "it may not be deleted.";
        QTest::newRow("replace another user's picture")
            << true << false << QStringList{"Disk Error"} << "this program may not replace it.";
        QTest::newRow("delete in a folder closed to this user")
            << false << true << QStringList{"Delete Graphic?", "Disk Error"} << QString();
    }
    void aPictureKeptFromThisUserIsNamedWithTheReason() {
        QFETCH(bool, othersPicture);
        QFETCH(bool, deleting);
        QFETCH(QStringList, titles);
        QFETCH(QString, reason);
        // Only the superuser can change a file's owner and then act as the ordinary user.
        if (::geteuid() != 0) {
            QSKIP("Only the superuser can give a picture to another user and act as an ordinary "
                  "one.");
        }
        QDir().mkpath(graphic(""));
        QVERIFY(writePicture(graphic("logo.png"), PictureFormat::Png, {4, 4}, 96, Qt::green));
        QVERIFY(::chown(QFile::encodeName(graphic("logo.png")).constData(),
                        othersPicture ? kAnotherUser : kOrdinaryUser, gid_t(-1)) == 0);
        // 01777 lets everyone write in the folder but, with the sticky bit, delete only their own
        // files. 0755 leaves writing to the folder's owner, the superuser who made it.
        QVERIFY(::chmod(QFile::encodeName(graphic("")).constData(), othersPicture ? 01777 : 0755) ==
                0);
        QVERIFY(openToOtherUsersSearch(graphic("")));
        const QString expected =
            othersPicture
                ? QStringLiteral("logo.png in %1 was made by user %2; %3")
                      .arg(graphic(""), userNameOf(kAnotherUser), reason)
                : QStringLiteral("No permission to write in the folder.\n\n") + graphic("");
        run("logo.png", {}, [&] {
            selectIn("File1", "logo.png");
            messages_->answer(true);
            {
                // ActingAs lasts only for this block, so the dialog's file work runs as the
                // ordinary user. The messages are checked after switching back.
                const ActingAs user;
                QVERIFY(user.isActing());
                click(deleting ? "cmdDelete" : "cmdCopyPicture");
            }
            QCOMPARE(messages_->titles(), titles);
            QCOMPARE(messages_->last().text, expected);
            click("cmdCancel");
        });
        // The green picture is unchanged in every row.
        QCOMPARE(loadPicture(graphic("logo.png")).image.pixelColor(0, 0), QColor(Qt::green));
    }

    void deleteAsksMoreWhenTheGraphicIsInUse() {
        QDir().mkpath(graphic(""));
        QVERIFY(writePicture(graphic("logo.png"), PictureFormat::Png, {4, 4}, 96, Qt::red));
        QVERIFY(writePicture(graphic("other.png"), PictureFormat::Png, {4, 4}, 96, Qt::red));
        // "LOGO.png" in the in-use list matches the selected logo.png whatever the case, so
        // deleting asks the stronger question.
        const std::optional<QString> chosen = run("logo.png", {"LOGO.png"}, [this] {
            messages_->answer(true);
            click("cmdDelete");
            QCOMPARE(messages_->titles(), QStringList({"Graphic Selected for Receipts"}));
            QCOMPARE(messages_->last().text,
                     QStringLiteral("Are you sure you want to delete the graphic?\n\nThe graphic "
                                    "has been selected for receipts, invoices and packing lists."));
            QVERIFY(!QFile::exists(graphic("logo.png")));
            QCOMPARE(entries("lstGraphics"), QStringList({"other.png"}));
            QCOMPARE(selected(), QString());
            QVERIFY(!find<QLabel>("imgLarge")->isVisible());

            messages_->clear();
            click("cmdDelete");
            QCOMPARE(messages_->titles(), QStringList({"No Graphic Selected"}));
            selectIn("lstGraphics", "other.png");
            // The next unscripted answer is No, so other.png survives the question.
            click("cmdDelete"); // unscripted: No
            QCOMPARE(messages_->last().title, QStringLiteral("Delete Graphic?"));
            QVERIFY(QFile::exists(graphic("other.png")));

            // No Graphic clears the selection and the large preview. OK then returns an empty
            // string rather than no value.
            click("cmdNoGraphic");
            QCOMPARE(selected(), QString());
            QVERIFY(!find<QLabel>("imgLarge")->isVisible());
            click("cmdOK");
        });
        QCOMPARE(chosen, std::optional<QString>(QString()));
    }
};

OVRA_TEST(SelectGraphicDialogTest)
#include "SelectGraphicDialogTest.moc"
