/*
 * Drives the reference-list windows for sources of sale, order methods and countries through a
 * started test program, clicking and typing into their named controls and checking both the list
 * box and the company database. Each test opens a window by running a menu command, and the
 * helpers then take control names, the table name and the expected texts from the ListCase's
 * description held in list_. init seeds every list with two unused rows, "Aardvark" and "Zulu",
 * which sort first and last, then starts the program. Data-driven tests repeat the same steps for
 * each list through addListCases.
 */
#include "DataFolderFixture.h"
#include "ListClicks.h"
#include "NamedControl.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/ui/ChildWindow.h"
#include "settings/ReferenceListStore.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

namespace {

// Pairs the menu command that opens a window with the description of the list it shows, so one
// test body can serve every list.
struct ListCase {
    const char* command;
    const ReferenceListDescription* list;
};

const ListCase kSources{"mnuSourceCodes", &SourceListDescription()};
const ListCase kOrderMethods{"mnuOrderMethods", &OrderMethodListDescription()};
const ListCase kCountries{"mnuCountries", &CountryListDescription()};

} // namespace

// Lets ListCase be a QTest data column, as addColumn<ListCase> and QFETCH need.
Q_DECLARE_METATYPE(ListCase)

class ReferenceListWindowTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<ShellTestProgram> program_;
    // Not owned; set by open, so the control helpers must not run before a window is opened.
    ChildWindow* window_ = nullptr;
    // The description of the open window's list, set by open before the menu command runs.
    const ReferenceListDescription* list_ = nullptr;

    // Finds a named child of the opened window; used for list boxes, labels, buttons and edit
    // boxes alike.
    template <class Control> Control* control(const QString& name) const {
        return test::control<Control>(window_, name);
    }
    QListWidget* listBox() const { return control<QListWidget>(list_->listName); }
    QString countLine() const { return control<QLabel>(list_->countLabelName)->text(); }
    QString selectedText() const {
        // Gives an empty string when the list has no current item, so comparisons need no separate
        // null check.
        return listBox()->currentItem() ? listBox()->currentItem()->text() : QString();
    }
    QStringList texts() const {
        QStringList all;
        for (int i = 0; i < listBox()->count(); ++i) {
            all << listBox()->item(i)->text();
        }
        return all;
    }
    void click(const char* button) { control<QPushButton>(QLatin1String(button))->click(); }
    void select(const QString& text) {
        // Only exact, case-sensitive text matches count; when none is found, QVERIFY records the
        // failure and returns from this helper.
        const auto found = listBox()->findItems(text, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        clickRow(listBox(), listBox()->row(found.first()));
    }
    // Counts matching rows in the open list's own table, checking what was stored rather than what
    // the list shows; the description is bound as a parameter, so quotes such as in "bob's barn"
    // need no escaping.
    qint64 rowsOf(const QString& description) {
        return program_->company()
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Description = ?").arg(list_->table),
                {description})
            .toLongLong();
    }

    // Types a row into the edit area, as the user does after Add or Change, and presses OK.
    void typeRow(const QString& description, bool active = true) {
        auto* box = control<QLineEdit>(QStringLiteral("txtDescription"));
        // Selecting everything first makes the typed text replace what Change put in the box
        // instead of being appended to it.
        box->selectAll();
        QTest::keyClicks(box, description);
        // A blank state description is refused, so lists that have one get "Region" typed in.
        if (list_->hasStateDescription) {
            auto* state = control<QLineEdit>(QStringLiteral("txtStateDescription"));
            state->clear();
            QTest::keyClicks(state, QStringLiteral("Region"));
        }
        if (list_->hasStatus) {
            // optStatus_0 marks the row active and optStatus_1 inactive.
            control<QRadioButton>(active ? QStringLiteral("optStatus_0")
                                         : QStringLiteral("optStatus_1"))
                ->click();
        }
        // Return in the description box stands for pressing OK.
        QTest::keyClick(box, Qt::Key_Return);
    }

    void open(const ListCase& which) {
        list_ = which.list;
        program_->window->runCommand(QLatin1String(which.command));
        // The window is whichever child the main window shows after the command; comparing its
        // form name catches a command that opened a different window.
        window_ = program_->window->shownChild();
        QVERIFY(window_);
        QCOMPARE(window_->objectName(), list_->formName);
    }

    static void addListCases() {
        QTest::addColumn<ListCase>("which");
        QTest::newRow("sources") << kSources;
        QTest::newRow("order methods") << kOrderMethods;
        QTest::newRow("countries") << kCountries;
    }

private slots:
    void init() {
        // Each test starts from a fresh copy of the sample company.
        fixture_ = DataFolderFixture::withSampleCompany();
        {
            // The braces end db's lifetime before the program is created on the same company.
            auto db = fixture_->openCompany();
            // Two rows nothing uses, first and last in the sorted lists.
            for (const ReferenceListDescription* list :
                 {&SourceListDescription(), &OrderMethodListDescription(),
                  &CountryListDescription()}) {
                // Both rows are active and have a state description, so they show in every list
                // without the inactive box checked.
                for (const char* name : {"Aardvark", "Zulu"}) {
                    AddReferenceRow(*db, *list,
                                    {0, QLatin1String(name), QStringLiteral("State"), true});
                }
            }
        }
        program_ = std::make_unique<ShellTestProgram>(*fixture_);
        QVERIFY(program_->start());
        // Clears messages from startup so messages.last() only sees this test's own steps.
        program_->messages.clear();
    }
    void cleanup() {
        // The program goes before the fixture whose data folder it works in.
        program_.reset();
        fixture_.reset();
    }

    void addsSortedRowsAndRefusesDuplicatesInOtherCase_data() { addListCases(); }
    // Opening selects the first sorted row. Add hides the list until the row is saved; the padded
    // text is stored trimmed as one row; the list stays in case-insensitive order. The same text
    // in capitals is refused with the list stays hidden until Cancel, and nothing is added. Enter
    // then opens the row for Change, and a case-only rename updates it in place.
    void addsSortedRowsAndRefusesDuplicatesInOtherCase() {
        QFETCH(ListCase, which);
        open(which);
        QCOMPARE(selectedText(), QStringLiteral("Aardvark"));
        const int before = listBox()->count();
        QCOMPARE(countLine(), CountLine(*list_, before));

        click("cmdAdd");
        QCOMPARE(countLine(), list_->addingCountLine);
        QVERIFY(!listBox()->isVisible());
        typeRow(QStringLiteral("  bob's barn  "));
        QVERIFY(listBox()->isVisible());
        QCOMPARE(selectedText(), QStringLiteral("bob's barn"));
        QCOMPARE(rowsOf(QStringLiteral("bob's barn")), 1);
        QCOMPARE(countLine(), CountLine(*list_, before + 1));
        // Sorts a copy case-insensitively; it equals the shown list only if the window kept that
        // order.
        QCOMPARE(texts(), [&] {
            QStringList sorted = texts();
            sorted.sort(Qt::CaseInsensitive);
            return sorted;
        }());

        click("cmdAdd");
        typeRow(QStringLiteral("BOB'S BARN"));
        QCOMPARE(program_->messages.last().text, list_->duplicate.text);
        QVERIFY(!listBox()->isVisible());
        click("cmdCancel");
        QCOMPARE(countLine(), CountLine(*list_, before + 1));
        QCOMPARE(rowsOf(QStringLiteral("bob's barn")), 1);

        // Enter on a line opens it as a double click does; changing only the case is no
        // duplicate of itself.
        QTest::keyClick(listBox(), Qt::Key_Return);
        QCOMPARE(control<QLineEdit>(QStringLiteral("txtDescription"))->text(),
                 QStringLiteral("bob's barn"));
        QCOMPARE(countLine(), list_->changingCountLine);
        typeRow(QStringLiteral("Bob's Barn"));
        QCOMPARE(selectedText(), QStringLiteral("Bob's Barn"));
        // Looking up the old lowercase text finds the renamed row, so the stored value was changed
        // in place rather than a second row added.
        QCOMPARE(program_->company()
                     .scalar(QStringLiteral("SELECT Description FROM %1 WHERE Description = ?")
                                 .arg(list_->table),
                             {QStringLiteral("bob's barn")})
                     .toString(),
                 QStringLiteral("Bob's Barn"));
    }

    // Countries only: an empty description is refused first, then a description with no state
    // description; nothing is written, and Escape from the state box cancels back to the list.
    void blankEntriesAreRefused() {
        open(kCountries);
        click("cmdAdd");
        QTest::keyClick(control<QLineEdit>(QStringLiteral("txtDescription")), Qt::Key_Return);
        QCOMPARE(program_->messages.last().title, QStringLiteral("Invalid Country"));
        QTest::keyClicks(control<QLineEdit>(QStringLiteral("txtDescription")), "Peru");
        click("cmdOK");
        QCOMPARE(program_->messages.last().title, QStringLiteral("Invalid State/Prov Description"));
        QCOMPARE(rowsOf(QStringLiteral("Peru")), 0);
        QTest::keyClick(control<QLineEdit>(QStringLiteral("txtStateDescription")), Qt::Key_Escape);
        QVERIFY(listBox()->isVisible());
    }

    void inactiveRowsAreHiddenThenShownMarked_data() {
        // Countries are left out; only these two lists are marked inactive here.
        QTest::addColumn<ListCase>("which");
        QTest::newRow("sources") << kSources;
        QTest::newRow("order methods") << kOrderMethods;
    }
    // Marking "Zulu" inactive removes it from the list, lowers the count by one and moves the
    // selection to row 0. Checking chkInactive brings it back as "Zulu (I)", Change shows the
    // inactive button checked, and saving it keeps the mark.
    void inactiveRowsAreHiddenThenShownMarked() {
        QFETCH(ListCase, which);
        open(which);
        const int before = listBox()->count();
        select(QStringLiteral("Zulu"));
        click("cmdChange");
        typeRow(QStringLiteral("Zulu"), false);
        QVERIFY(!texts().contains(QStringLiteral("Zulu")));
        QCOMPARE(countLine(), CountLine(*list_, before - 1));
        QCOMPARE(listBox()->currentRow(), 0);

        control<QCheckBox>(QStringLiteral("chkInactive"))->click();
        QCOMPARE(countLine(), CountLine(*list_, before));
        select(QStringLiteral("Zulu (I)"));
        click("cmdChange");
        QVERIFY(control<QRadioButton>(QStringLiteral("optStatus_1"))->isChecked());
        typeRow(QStringLiteral("Zulu"), false);
        QCOMPARE(selectedText(), QStringLiteral("Zulu (I)"));
    }

    void deleteRefusesInOrderAndKeepsTheSelection_data() {
        QTest::addColumn<ListCase>("which");
        // The row in each list that the sample data uses; for countries, the test makes "Mexico"
        // used itself.
        QTest::addColumn<QString>("used");
        QTest::newRow("sources") << kSources << "Web Site";
        QTest::newRow("order methods") << kOrderMethods << "Telephone";
        QTest::newRow("countries") << kCountries << "Mexico";
    }
    void deleteRefusesInOrderAndKeepsTheSelection() {
        QFETCH(ListCase, which);
        QFETCH(QString, used);
        // Adds Mexico and points customer 1 at it before the window opens, so its delete is
        // refused as in use.
        Database& db = program_->company();
        const qint64 mexico =
            AddReferenceRow(db, CountryListDescription(),
                            {0, QStringLiteral("Mexico"), QStringLiteral("Estado"), true});
        db.exec(QStringLiteral("UPDATE Customer SET CountryNumber = ? WHERE CustomerNumber = 1"),
                {mexico});
        open(which);
        select(used);
        click("cmdDelete");
        // The refusal expected is that of the description's first in-use test; the row stays
        // selected and in the table.
        QCOMPARE(program_->messages.last().text, list_->inUseTests.front().refusal.text);
        QCOMPARE(selectedText(), used);
        QCOMPARE(rowsOf(used), 1);

        const int count = listBox()->count();
        select(QStringLiteral("Zulu"));
        // The first delete only asks; as count does not change, no answer has been queued at this
        // point. answer(true) then queues yes for the next question, and the second click deletes.
        click("cmdDelete");
        QCOMPARE(program_->messages.last().title, list_->deleteQuestion.title);
        QCOMPARE(listBox()->count(), count);
        program_->messages.answer(true);
        click("cmdDelete");
        QCOMPARE(rowsOf(QStringLiteral("Zulu")), 0);
        // Zulu was the last row, at count - 1; with count 5 it sat at row 4, and after the delete
        // 4 rows remain, so the selection moves to the new last row, 3.
        QCOMPARE(listBox()->currentRow(), count - 2);
        QCOMPARE(countLine(), CountLine(*list_, count - 1));

        // Deleting the first row instead leaves the selection on row 0, now the next row.
        select(QStringLiteral("Aardvark"));
        program_->messages.answer(true);
        click("cmdDelete");
        QCOMPARE(listBox()->currentRow(), 0);
        QCOMPARE(selectedText(), texts().first());
        QCOMPARE(rowsOf(QStringLiteral("Aardvark")), 0);
    }

    // With every Source row but Zulu made inactive, the list shows one row and deleting it is
    // refused; once inactive rows are shown, Zulu is no longer the only row shown and is deleted.
    void theLastShownRowIsNeverDeleted() {
        auto& db = program_->company();
        db.exec(QStringLiteral("UPDATE Source SET Status = 'I' WHERE Description <> 'Zulu'"));
        open(kSources);
        QCOMPARE(countLine(), QStringLiteral("1 Source of Sale"));
        click("cmdDelete");
        QCOMPARE(program_->messages.last().title, QStringLiteral("Cannot Delete Source of Sale"));
        control<QCheckBox>(QStringLiteral("chkInactive"))->click();
        select(QStringLiteral("Zulu"));
        program_->messages.answer(true);
        click("cmdDelete");
        QCOMPARE(rowsOf(QStringLiteral("Zulu")), 0);
    }

    // Escape in the list closes the window and brings back the company selection screen.
    void closeShowsTheHomeScreen() {
        open(kOrderMethods);
        QTest::keyClick(listBox(), Qt::Key_Escape);
        QCOMPARE(program_->window->shownChild()->objectName(), QStringLiteral("frmSelectCompany"));
    }
};

OVRA_TEST(ReferenceListWindowTest)
#include "ReferenceListWindowTest.moc"
