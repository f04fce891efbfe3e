/*
 * Tests drive the email lists window end to end, with a fresh fixture and scripted shell program
 * for each test. init builds a MailingFixture, starts a ShellTestProgram on its folder and records
 * every URL the program asks to open. cleanup destroys the program before the fixture. Tests open
 * the window through its menu command and find controls by object name. They answer modal dialogs
 * by installing a runDialog callback before the click that raises them. Results are read back from
 * the list views, the list files on disk, the scripted messages and the shell state, including
 * whether the program stayed busy while another connection locked the company.
 */
#include "KeptFileTargets.h"
#include "ListClicks.h"
#include "MailingFixture.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/ui/ChildWindow.h"
#include "mailing/EmailListFiles.h"
#include "mailing/ui/EmailAddressDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <sys/stat.h>

using namespace ovra;
using namespace ovra::test;

class EmailListsWindowTest : public QObject {
    Q_OBJECT
private:
    // Owns the test company folder; cleanup resets it only after program_, so the program never
    // outlives the data it opened.
    std::unique_ptr<MailingFixture> fixture_;
    std::unique_ptr<ShellTestProgram> program_;
    // URLs handed to state.openUrl since init; the callback stores them and returns true instead
    // of launching anything.
    QList<QUrl> opened_;

    // Callers append a list name straight onto this path (folder() + "Club"), so it is used as
    // ending with a separator.
    QString folder() const { return emailListFolder(program_->state.paths.installPath); }
    // Asked again on every call rather than cached, so helpers reach the window that the latest
    // open() produced.
    ChildWindow* window() const { return program_->window->openChild(WindowId::EmailLists); }
    // Aborts the whole run with qFatal when no child of that name and type exists, so a renamed
    // control fails loudly instead of dereferencing null.
    template <class Control> Control* control(const char* name) const {
        auto* found = window()->findChild<Control*>(QLatin1String(name));
        if (!found) {
            qFatal("no control %s", name);
        }
        return found;
    }
    // Reads column 0 of each model row in model order, so comparisons also check the window's
    // sorting.
    QStringList texts(const char* list) const {
        const QAbstractItemModel* rows = control<QAbstractItemView>(list)->model();
        QStringList all;
        for (int i = 0; i < rows->rowCount(); ++i) {
            all << rows->index(i, 0).data().toString();
        }
        return all;
    }
    // Goes through clickRow so the window reacts to a real click rather than to a programmatically
    // set current index.
    void selectEmail(int row) {
        auto* emails = control<QAbstractItemView>("lstEmails");
        clickRow(emails, row);
    }
    QString selectedEmail() const {
        return control<QAbstractItemView>("lstEmails")->currentIndex().data().toString();
    }
    // A file that cannot be opened yields "(missing)", so a deleted list never matches an expected
    // empty QByteArray.
    QByteArray fileContent(const QString& name) const {
        QFile file(folder() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    void click(const char* button) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    // The next dialog gets the text typed and OK.
    void answerDialogWith(const QString& text) {
        // Replaces the real modal run: it fills txtEmailAddress, presses cmdOK and returns
        // whatever result that press left. The text is captured by value, so the callback stays
        // valid after this helper returns.
        program_->state.runDialog = [text](QDialog& dialog) {
            auto* box = dialog.findChild<QLineEdit*>("txtEmailAddress");
            box->setText(text);
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            return dialog.result();
        };
    }
    // Opens the window through the menu command a user would pick, and fails the test if no child
    // window results.
    void open() {
        program_->window->runCommand("mnuEmailLists");
        QVERIFY(window());
    }

private slots:
    void init() {
        fixture_ = std::make_unique<MailingFixture>();
        program_ = std::make_unique<ShellTestProgram>(fixture_->folder);
        QVERIFY(program_->start());
        // Messages and opened URLs are cleared after start, so nothing shown while starting counts
        // against a test.
        program_->messages.clear();
        opened_.clear();
        program_->state.openUrl = [this](const QUrl& url) {
            opened_ << url;
            return true;
        };
    }
    void cleanup() {
        // Program first, then fixture, matching the ownership noted on fixture_.
        program_.reset();
        fixture_.reset();
    }

    void makesTheFolderAndRewritesTheListOnEveryEdit() {
        // The list folder must not exist yet; merely opening the window creates it.
        QVERIFY(!QDir(folder()).exists());
        open();
        QVERIFY(QDir(folder()).exists());
        QCOMPARE(control<QLabel>("lblDataPath")->text(), folder());
        QCOMPARE(control<QLabel>("lblEmailCount")->text(), QStringLiteral("0 Emails"));
        // With no list selected, adding an address only shows a message.
        click("cmdAddEmail");
        QCOMPARE(program_->messages.last().title, QStringLiteral("No Email List Selected"));

        // writeEmailList reports success with a falsy value. The addresses are written out of
        // order and in mixed case; after closing and reopening, the window reads the file and
        // sorts it ignoring case: Ann, bob, zed.
        QVERIFY(!writeEmailList(folder() + "Club", {"zed@x.org", "Ann@x.org", "bob@x.org"}));
        window()->closeWindow();
        open();
        QCOMPARE(texts("fileEmailLists"), QStringList{"Club"});
        QCOMPARE(texts("lstEmails"), (QStringList{"Ann@x.org", "bob@x.org", "zed@x.org"}));
        QCOMPARE(control<QLabel>("lblEmailCount")->text(),
                 QStringLiteral("3 Emails for Selected List"));

        selectEmail(1);
        answerDialogWith(" carl@x.org ");
        click("cmdChangeEmail");
        QCOMPARE(fileContent("Club"), QByteArray("Ann@x.org,carl@x.org,zed@x.org"));
        QCOMPARE(selectedEmail(), QStringLiteral("carl@x.org"));

        // A double-click on an address, or Enter, changes it as Change does.
        program_->window->show();
        // The window must be shown and exposed so visualRect gives real positions for the mouse
        // events below.
        QVERIFY(QTest::qWaitForWindowExposed(program_->window.get()));
        auto* emails = control<QAbstractItemView>("lstEmails");
        answerDialogWith("dora@x.org");
        // As a mouse gives it: a click, then the double-click of its second press.
        const QPoint third = emails->visualRect(emails->model()->index(2, 0)).center();
        QTest::mouseClick(emails->viewport(), Qt::LeftButton, {}, third);
        QTest::mouseDClick(emails->viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(fileContent("Club"), QByteArray("Ann@x.org,carl@x.org,dora@x.org"));
        selectEmail(0);
        answerDialogWith("ada@x.org");
        QTest::keyClick(emails, Qt::Key_Return);
        QCOMPARE(fileContent("Club"), QByteArray("ada@x.org,carl@x.org,dora@x.org"));

        // Two addresses joined by a comma are refused as one address, and the file keeps its three
        // entries.
        answerDialogWith("a@x.org,b@x.org");
        click("cmdAddEmail");
        QCOMPARE(program_->messages.last().title, QStringLiteral("Invalid Email Address"));
        QCOMPARE(fileContent("Club"), QByteArray("ada@x.org,carl@x.org,dora@x.org"));

        // One yes is queued for each delete confirmation. Each pass deletes row 0 until the file
        // exists but is empty, which is why the comparison is against QByteArray() and not
        // "(missing)".
        program_->messages.answer(true);
        program_->messages.answer(true);
        program_->messages.answer(true);
        for (int i = 0; i < 3; ++i) {
            selectEmail(0);
            click("cmdDeleteEmail");
        }
        QCOMPARE(fileContent("Club"), QByteArray());
        QCOMPARE(control<QLabel>("lblEmailCount")->text(),
                 QStringLiteral("0 Emails for Selected List"));
    }

    // Renaming Club to CLUB differs only in letter case, so the lists stay as they were and no
    // message is shown.
    void renamesRefuseOtherListsAndIgnoreLetterCase() {
        QDir().mkpath(folder());
        QVERIFY(!writeEmailList(folder() + "Club", {"a@x.org"}));
        QVERIFY(!writeEmailList(folder() + "Staff", {"s@x.org"}));
        open();
        answerDialogWith("CLUB");
        click("cmdRename");
        QCOMPARE(texts("fileEmailLists"), (QStringList{"Club", "Staff"}));
        QVERIFY(program_->messages.shown().isEmpty());

        // A name that climbs out of the folder is refused as a path.
        answerDialogWith("../Club");
        click("cmdRename");
        QCOMPARE(program_->messages.last().title, QStringLiteral("Invalid Path or File Name"));
        // "staff" meets the existing Staff regardless of case and is refused. "Members" then
        // succeeds, stays selected and keeps Club's content.
        answerDialogWith("staff");
        click("cmdRename");
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("Select another file name for the email list."));
        answerDialogWith("Members");
        click("cmdRename");
        QCOMPARE(texts("fileEmailLists"), (QStringList{"Members", "Staff"}));
        QCOMPARE(control<QListWidget>("fileEmailLists")->currentItem()->text(),
                 QStringLiteral("Members"));
        QCOMPARE(fileContent("Members"), QByteArray("a@x.org"));
    }

    // The & inside an address is percent-encoded as %26 in the bcc query, while @ and the joining
    // comma stay literal in the fully encoded form.
    void sendsAnEncodedBlindCopyLink() {
        QDir().mkpath(folder());
        QVERIFY(!writeEmailList(folder() + "Club", {"a&b@x.org", "c@x.org"}));
        open();
        click("cmdEmail");
        QCOMPARE(opened_.size(), 1);
        QCOMPARE(opened_.first().toString(QUrl::FullyEncoded),
                 QStringLiteral("mailto:?bcc=a%26b@x.org,c@x.org"));
    }

    void copiesBeforeItConfirms() {
        QDir().mkpath(folder());
        QVERIFY(!writeEmailList(folder() + "Club", {"a@x.org", "c@x.org"}));
        open();
        // The clipboard is primed so the test can tell whether the command wrote to it at all.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        click("cmdClipboard");
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a@x.org,c@x.org"));
        QCOMPARE(program_->messages.titles(), QStringList{"Email List Copied to Clipboard"});
        QCOMPARE(opened_.size(), 1);
        // After the copy and its message, a mailto with an empty bcc is opened.
        QCOMPARE(opened_.first().toString(), QStringLiteral("mailto:?bcc="));

        program_->messages.clear();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // With the selected list's file gone, the command shows only the path error and leaves the
        // clipboard untouched.
        QFile::remove(folder() + "Club");
        click("cmdClipboard");
        QCOMPARE(program_->messages.titles(), QStringList{"Invalid Path or File Name"});
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void buildsANewListAndSelectsIt() {
        fixture_->addCustomer(1, 1, {{"Email", "ann@x.org"}});
        fixture_->addCustomer(2, 2, {{"Email", "bob@x.org"}, {"ContactByEmail", 0}});
        open();
        program_->state.runDialog = [](QDialog& dialog) {
            // The padded name is trimmed to "Members", which becomes both the file name and
            // state.mailing.emailListFileName.
            dialog.findChild<QLineEdit*>("txtFileName")->setText(" Members ");
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            return dialog.result();
        };
        click("cmdAddEmailList");
        QCOMPARE(texts("fileEmailLists"), QStringList{"Members"});
        QCOMPARE(texts("lstEmails"), QStringList{"ann@x.org"});
        QCOMPARE(program_->state.mailing.emailListFileName, QStringLiteral("Members"));
        QCOMPARE(program_->state.criteria.startDate, QDate(2000, 1, 1));
        // The busy state set for the build must be cleared once the list is written.
        QVERIFY(!program_->state.isBusy());
    }

    // The selection is read beside the window: while another program holds the company the
    // window runs its timers under the busy pointer, over the builder's dialog too, and once the
    // other program lets go the list is written and shown as ever, with no message.
    void theSelectionIsReadBesideTheWindow() {
        fixture_->addCustomer(1, 1, {{"Email", "ann@x.org"}});
        open();
        bool wasBusy = false;
        bool letGo = false;
        Qt::CursorShape pointer = Qt::ArrowCursor;
        program_->state.runDialog = [&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("txtFileName")->setText("Members");
            // The lock is taken inside the callback, just before OK, so it is held when the
            // selection read starts.
            fixture_->db().exec("BEGIN EXCLUSIVE");
            // The timer can fire only if the event loop keeps turning during the read. It records
            // the busy state and pointer, then commits so the read can finish. The reference
            // captures stay valid because QTRY_VERIFY waits for letGo.
            QTimer::singleShot(100, this, [&] {
                wasBusy = program_->state.isBusy();
                // The application's pointer stands over every window, whatever theirs.
                pointer = QGuiApplication::overrideCursor()
                              ? QGuiApplication::overrideCursor()->shape()
                              : dialog.cursor().shape();
                fixture_->db().exec("COMMIT");
                letGo = true;
            });
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            return dialog.result();
        };
        click("cmdAddEmailList");
        QTRY_VERIFY(letGo);
        QVERIFY2(wasBusy, "the selection was read on the window thread");
        QCOMPARE(pointer, Qt::WaitCursor);
        // The override pointer must be removed once the read ends.
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(texts("lstEmails"), QStringList{"ann@x.org"});
        QCOMPARE(fileContent("Members"), QByteArray("ann@x.org"));
        QVERIFY(program_->messages.shown().isEmpty());
    }

    // The builder's opening reads its lists beside the window: while another program holds the
    // company the window runs its timers under the busy pointer, and the dialog then shows every
    // line and every line's styles, ticked, and the whole customer range, as ever.
    void theBuildersOpeningIsReadBesideTheWindow() {
        fixture_->addCustomer(1, 1, {{"Email", "ann@x.org"}});
        fixture_->addCustomer(2, 40);
        // insertWithNextKey returns the new row's key, which the styles below use as their
        // LineNumber.
        const auto add = [this](const char* table, const char* key, const FieldValues& fields) {
            return fixture_->db().insertWithNextKey(QLatin1String(table), QLatin1String(key),
                                                    fields);
        };
        const qint64 mugs = add("Line", "LineNumber", {{"Description", "Mugs"}, {"Status", "A"}});
        // Status "I" is expected to show as "Jugs (INACTIVE)", and is still ticked.
        const qint64 jugs = add("Line", "LineNumber", {{"Description", "Jugs"}, {"Status", "I"}});
        add("Style", "StyleNumber",
            {{"LineNumber", mugs}, {"Description", "Tall"}, {"Status", "A"}});
        add("Style", "StyleNumber",
            {{"LineNumber", mugs}, {"Description", "Squat"}, {"Status", "I"}});
        add("Style", "StyleNumber",
            {{"LineNumber", jugs}, {"Description", "Lone"}, {"Status", "A"}});
        open();
        bool wasBusy = false;
        bool letGo = false;
        // Here the lock is held before the click, so the builder's opening read runs into it; the
        // timer commits after 100 ms.
        fixture_->db().exec("BEGIN EXCLUSIVE");
        QTimer::singleShot(100, this, [&] {
            wasBusy = program_->state.isBusy();
            fixture_->db().exec("COMMIT");
            letGo = true;
        });
        QStringList shown;
        // Collects every line and style text with "+" for ticked or "-" for unticked, then the two
        // customer range fields, and closes the dialog by rejecting it.
        program_->state.runDialog = [&shown](QDialog& dialog) {
            for (const char* name : {"lstLines", "lstStyles"}) {
                const auto* list = dialog.findChild<QListWidget*>(name);
                for (int row = 0; row < list->count(); ++row) {
                    shown << list->item(row)->text() +
                                 (list->item(row)->checkState() == Qt::Checked ? "+" : "-");
                }
            }
            for (const char* name : {"txtFromCustomerNumber", "txtToCustomerNumber"}) {
                shown << dialog.findChild<QLineEdit*>(name)->text();
            }
            dialog.reject();
            return dialog.result();
        };
        click("cmdAddEmailList");
        // A plain QVERIFY suffices: the callback runs only after the opening read, and that read
        // cannot finish before the timer's COMMIT, so letGo is already set.
        QVERIFY(letGo);
        QVERIFY2(wasBusy, "the opening was read on the window thread");
        // The company's own catalogue is listed beside the lines and styles added here.
        QCOMPARE(shown,
                 (QStringList{"Hand-Woven Textiles+", "Jugs (INACTIVE)+", "Mugs+",
                              "Stoneware Pottery+", "Workshops+", "Coffee Mug+", "Dinner Plate+",
                              "Lone+", "Serving Bowl+", "Squat (INACTIVE)+", "Table Runner+",
                              "Tall+", "Wheel Class+", "Wool Scarf+", "1", "40"}));
        QVERIFY(program_->messages.shown().isEmpty());
    }

    // A line ticked reads its styles beside the window: while another program holds the company
    // past the busy timeout the window runs its timers, then says once, under the builder's title,
    // that the company is busy, and shows what it showed, the line's tick included.
    void aRefusedReadOfTheStylesKeepsTheBuilderAsItWas() {
        open();
        // A 1.5 s busy timeout bounds the wait, because this lock is never released while the read
        // is in progress.
        program_->state.busyTimeout = std::chrono::milliseconds(1500);
        QStringList before;
        QStringList after;
        bool firedWhileBusy = false;
        program_->state.runDialog = [&](QDialog& dialog) {
            auto* lines = dialog.findChild<QListWidget*>("lstLines");
            const auto shown = [&dialog] {
                QStringList texts;
                for (const char* name : {"lstLines", "lstStyles"}) {
                    const auto* list = dialog.findChild<QListWidget*>(name);
                    for (int row = 0; row < list->count(); ++row) {
                        texts << list->item(row)->text() +
                                     (list->item(row)->checkState() == Qt::Checked ? "+" : "-");
                    }
                }
                return texts;
            };
            before = shown();
            // The second connection holds its exclusive lock until the callback returns and other
            // is destroyed, so the styles read must give up.
            const std::unique_ptr<Database> other = fixture_->folder.openCompany();
            other->exec("BEGIN EXCLUSIVE");
            // Fires after 50 ms only if the event loop runs while the styles are being read.
            QTimer::singleShot(50, this, [&] { firedWhileBusy = program_->state.isBusy(); });
            // Row 1 is ticked; with the line order of the previous test it is "Stoneware Pottery",
            // which the check on before relies on.
            clickCheckBox(lines, 1);
            after = shown();
            dialog.reject();
            return dialog.result();
        };
        click("cmdAddEmailList");
        QVERIFY2(firedWhileBusy, "the styles were read on the window thread");
        QCOMPARE(program_->messages.titles(), QStringList{"Add Email List"});
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("The database is busy in another program. Try again in a moment."));
        QVERIFY(before.contains("Stoneware Pottery+"));
        // Refusing the read must also restore the line's own tick, so the two snapshots match.
        QCOMPARE(after, before);
    }

    // The list is read and sorted beside the window, which may be closed meanwhile (by the
    // program's own code: the user's input waits): the closed window shows nothing of it and
    // says nothing, and the program goes on.
    void aWindowClosedDuringTheListsReadGetsNothing() {
        // makeEmailListFolder reports success with nullopt.
        QVERIFY(makeEmailListFolder(folder()) == std::nullopt);
        QVERIFY(!writeEmailList(folder() + "Club", {"bo@x.org", "al@x.org"}));
        QVERIFY(!writeEmailList(folder() + "Team", {"cy@x.org"}));
        open();
        QCOMPARE(texts("lstEmails"), (QStringList{"al@x.org", "bo@x.org"}));
        // QPointer guards turn null when the window or its view is destroyed.
        const QPointer<QWidget> closed = window();
        const QPointer<QAbstractItemView> emails = control<QAbstractItemView>("lstEmails");
        // The close is queued before the switch to Team, so it runs from the event loop while
        // Team's read is pending.
        QMetaObject::invokeMethod(
            closed, [this] { click("cmdClose"); }, Qt::QueuedConnection);
        control<QListWidget>("fileEmailLists")->setCurrentRow(1);
        // If the view survived the switch, it must still show Club's two rows and not Team's one.
        if (emails) {
            QCOMPARE(emails->model()->rowCount(), 2);
        }
        QVERIFY(program_->messages.shown().isEmpty());
        QVERIFY(!program_->state.isBusy());
        QTRY_VERIFY(!closed);

        // Reopening shows that both files outlived the interrupted read.
        open();
        QCOMPARE(texts("fileEmailLists"), (QStringList{"Club", "Team"}));
    }

    // A list by order dates meets an order date another program left in another form: the user
    // reads which order holds it, and no list is written.
    void aDamagedOrderDateIsNamedAndNoListWritten() {
        fixture_->addCustomer(1, 1, {{"Email", "ann@x.org"}});
        fixture_->addOrder(7, 1, {2024, 3, 4});
        // The date is overwritten with a text form the program does not store, directly in the
        // database.
        fixture_->db().exec(
            "UPDATE OrderHeader SET OrderDate = '2024-03-04' WHERE OrderNumber = 7");
        open();
        program_->state.runDialog = [](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("txtFileName")->setText("Buyers");
            // Unticking all order dates makes the builder filter by order date and so read the
            // damaged value.
            dialog.findChild<QCheckBox*>("chkAllOrderDates")->setChecked(false);
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            return dialog.result();
        };
        click("cmdAddEmailList");
        QCOMPARE(program_->messages.titles(), QStringList{"Damaged Stored Value"});
        QVERIFY2(program_->messages.last().text.startsWith(
                     "The order date of order 7 (2024-03-04) is damaged"),
                 qPrintable(program_->messages.last().text));
        // The refusal must leave no Buyers file behind.
        QVERIFY(!QFile::exists(folder() + "Buyers"));
    }

    // A list file that is a link may lead to any file of the user: it is never shown as
    // addresses nor written through, whatever the command.
    void aListThatIsALinkIsNeitherReadNorWrittenThrough_data() {
        // The row with an empty button only opens the window; the other also tries to add an
        // address through the link.
        QTest::addColumn<QString>("button");
        QTest::newRow("shown") << "";
        QTest::newRow("an address added") << "cmdAddEmail";
    }
    void aListThatIsALinkIsNeitherReadNorWrittenThrough() {
        QFETCH(QString, button);
        // The letter lies outside the list folder with mode owner read-write, others read, and
        // Customers in the list folder links to it.
        const QString letter = fixture_->folder.root() + "letter.txt";
        QFile file(letter);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Dear Ann,\nsee you on Monday");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadOther));
        QVERIFY(!makeEmailListFolder(folder()));
        QVERIFY(QFile::link(letter, folder() + "Customers"));
        open();
        // The expected refusal names the link with native separators.
        const QString refusal = QDir::toNativeSeparators(folder() + "Customers") +
                                QStringLiteral(" is a link to another file.");
        QVERIFY2(program_->messages.last().text.contains(refusal),
                 qPrintable(program_->messages.last().text));
        QCOMPARE(texts("lstEmails"), QStringList());
        if (!button.isEmpty()) {
            program_->messages.clear();
            // Queues a yes for any confirmation and answers the address dialog before the click.
            program_->messages.answer(true);
            answerDialogWith("ann@x.org");
            click(qPrintable(button));
        }
        // Any warning shown must be the link refusal and no other.
        for (const ScriptedMessages::Shown& shown : program_->messages.shown()) {
            QVERIFY2(shown.kind != ScriptedMessages::Kind::Warning || shown.text.contains(refusal),
                     qPrintable(shown.text));
        }
        QVERIFY(QFileInfo(folder() + "Customers").isSymLink());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Dear Ann,\nsee you on Monday"));
        // stat reads the raw mode bits, which must still be the 0604 set above: the letter's
        // permissions and content are unchanged.
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(letter).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0604);
    }

    // A list folder that is a link may lead into the data folder or to any other folder of the
    // user: the window names it as a link, lists none of its files, and a new list is not written
    // there; no kept file changes.
    void aLinkedListFolderIsNeverUsed_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("addsAList");
        // Each kind of target is paired with a plain open and with an attempt to add a list.
        for (const char* way : {"database", "other letter case", "card key", "settings record",
                                "relative folder", "linked folder", "linked file"}) {
            QTest::addRow("%s, shown", way) << way << false;
            QTest::addRow("%s, a list added", way) << way << true;
        }
    }
    void aLinkedListFolderIsNeverUsed() {
        QFETCH(QString, way);
        QFETCH(bool, addsAList);
        fixture_->addCustomer(1, 1, {{"Email", "ann@x.org"}});
        // The kept files are snapshotted before the link is made, so the final comparison catches
        // any change through the link.
        const test::KeptFileTarget target = test::makeKeptFileTarget(way, fixture_->folder);
        const QMap<QString, QByteArray> before = test::keptFilesNow(fixture_->folder);
        // cleanPath drops the trailing separator that folder() ends with, so the link takes the
        // list folder's own path.
        QVERIFY(QFile::link(target.folder, QDir::cleanPath(folder())));
        open();
        const QString refusal = QStringLiteral("The e-mail list folder %1 is a link to another "
                                               "folder.")
                                    .arg(QDir::toNativeSeparators(folder()));
        QVERIFY2(program_->messages.last().text.startsWith(refusal),
                 qPrintable(program_->messages.last().text));
        QCOMPARE(control<QListWidget>("fileEmailLists")->count(), 0);
        if (addsAList) {
            program_->messages.clear();
            program_->state.runDialog = [&](QDialog& dialog) {
                dialog.findChild<QLineEdit*>("txtFileName")->setText("Members");
                QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
                // If OK left the dialog unaccepted, it is rejected so its result is definite
                // either way.
                if (dialog.result() != QDialog::Accepted) {
                    dialog.reject();
                }
                return dialog.result();
            };
            click("cmdAddEmailList");
            QVERIFY(!program_->messages.shown().isEmpty());
            // The first message after the add must be the same link refusal.
            QVERIFY2(program_->messages.shown().front().text.startsWith(refusal),
                     qPrintable(program_->messages.shown().front().text));
        }
        QVERIFY(!QFile::exists(target.folder + "Members"));
        QCOMPARE(test::keptFilesNow(fixture_->folder), before);
    }

    void f1ShowsTheHelpOfTheDialogsMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("page");
        // Each dialog mode maps to the help page file name expected for it.
        QTest::newRow("address") << int(EmailAddressDialog::Mode::Address) << "3120.html";
        QTest::newRow("list name") << int(EmailAddressDialog::Mode::ListName) << "3130.html";
    }
    void f1ShowsTheHelpOfTheDialogsMode() {
        QFETCH(int, mode);
        QFETCH(QString, page);
        // Points the program path at the build directory, where the help lookup is expected to
        // find its pages.
        program_->state.paths.programPath = QStringLiteral(OVRA_BINARY_DIR "/");
        // The dialog is built directly, outside the window, and must be active for the F1 key to
        // reach it.
        EmailAddressDialog dialog(program_->state, EmailAddressDialog::Mode(mode), "Club", folder(),
                                  {}, nullptr);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* box = dialog.findChild<QLineEdit*>("txtEmailAddress");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F1);
        auto* help = dialog.findChild<QTextBrowser*>(QStringLiteral("txtHelp"));
        QVERIFY(help);
        // Only the file name of the help source is compared, not the directory.
        QCOMPARE(QFileInfo(help->source().toLocalFile()).fileName(), page);
    }
};

OVRA_TEST(EmailListsWindowTest)
#include "EmailListsWindowTest.moc"
