#include "ShellProgram.h"
#include "TestRegistry.h"
#include "orders/CardFields.h"
#include "orders/CardKeyCheck.h"
#include "orders/CardVault.h"
#include "orders/OrderStore.h"
#include "orders/ui/OrderDialog.h"
#include "shell/BackupRestore.h"
#include "shell/CompanyFiles.h"
#include "shell/DataFolderChange.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::ShellProgram;

namespace {

const QString kNumber = QStringLiteral("4916338506082832");
const QString kCode = QStringLiteral("731");
const QString kOtherNumber = QStringLiteral("5425233430109903");
const QString kNewNumber = QStringLiteral("4000056655665556");
constexpr qint64 kCardOrder = 2; // orders of the template's sample business
constexpr qint64 kOtherOrder = 3;

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A back-up made on another computer: a company whose order carries a card sealed under that
// computer's own key, which lies beside it.
void makeForeignBackUp(const QString& folder, const QString& number) {
    QVERIFY(QDir().mkpath(folder));
    test::copyFileOrThrow(DataFolderFixture::freshTemplatePath(), folder + kCompanyDatabaseFile);
    auto db = Database::open(folder + kCompanyDatabaseFile);
    CardVault vault = CardVault::forDataFolder(folder);
    ClosedOrder closed;
    closed.orderNumber = kCardOrder;
    closed.newNumber = kCardOrder;
    closed.header.orderDate = QDate(2024, 7, 1);
    closed.cardNumber = number;
    closed.cardCode = kCode;
    const auto lock = insertRecordLock(*db, 1, QDateTime(closed.header.orderDate, QTime()),
                                       LockedRecord::Order, kCardOrder);
    QVERIFY(lock);
    QCOMPARE(OrderStore(*db, vault).close(closed, lock), OrderStore::CloseOutcome::Saved);
}

} // namespace

// The card key travels with the company's data: a back-up carries it, a restore brings the
// back-up's cards back under the data folder's key, and a key file that does not fit is said once
// and never gets a new card sealed under it unless the user starts a new key.
class CardKeyTravelTest : public test::SignedInProgramTest {
    Q_OBJECT

    QString keyPath() { return state().paths.dataPath + kCardKeyFile; }
    QString backupFolder() const { return fixture_->root() + QStringLiteral("backup/"); }

    std::unique_ptr<OrderDialog> openOrder(qint64 order) {
        state().keys.editMode = EditMode::Change;
        state().keys.orderDialogMode = OrderDialogMode::Update;
        state().keys.orderNumber = order;
        auto dialog = std::make_unique<OrderDialog>(state(), nullptr);
        return dialog->load() ? std::move(dialog) : nullptr;
    }
    // The card number the order dialog shows for the order.
    QString shownCard(qint64 order) {
        const auto dialog = openOrder(order);
        return dialog ? dialog->findChild<QLineEdit*>("txtCCNumber")->text() : QString();
    }
    // Types the card into the order and presses Close; whether the dialog closed.
    bool closeWithCard(qint64 order, const QString& number) {
        // As the order list does, the change runs under a lock on the order.
        const auto lock = takeRecordLock(state(), LockedRecord::Order, order);
        const auto dialog = openOrder(order);
        for (const auto& [name, text] : {std::pair{"txtCCNumber", number}, {"txtVcode", kCode}}) {
            auto* box = dialog->findChild<QLineEdit*>(name);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, text);
        }
        dialog->findChild<QPushButton*>("cmdClose")->click();
        if (lock) {
            releaseRecordLock(state().company(), *lock);
        }
        return dialog->result() == QDialog::Accepted;
    }
    void signIn() { QVERIFY(program_->startAs(state().paths.dataPath, "Administrator", {})); }

private slots:
    void init() {
        QVERIFY(startSignedIn());
        QVERIFY(closeWithCard(kCardOrder, kNumber));
        messages().clear();
    }
    void cleanup() { stopProgram(); }

    void aBackUpCarriesTheCardKey() {
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        QCOMPARE(messages().last().title, QStringLiteral("Back Up Complete"));
        QCOMPARE(messages().last().text,
                 QStringLiteral("Database successfully backed up.\n\nThe card key Ovra.cardkey "
                                "was copied beside it: keep the two files together, the "
                                "back-up's card numbers open only with it."));
        const QString copy = backupFolder() + kCardKeyFile;
        QCOMPARE(contents(copy), contents(keyPath()));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(copy).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0600);
    }

    // A data folder that lost its key backs up without touching the key beside the back-up, and
    // says whether that key opens the back-up's cards.
    void aBackUpWithoutTheFoldersKeySaysWhetherTheKeyBesideItOpensTheCards_data() {
        QTest::addColumn<QString>("beside");
        QTest::addColumn<QString>("told");
        QTest::newRow("the key that sealed them")
            << "earlier back-up"
            << "The card key beside the back-up, %2, opens the back-up's";
        QTest::newRow("another key") << "another key"
                                     << "The card key file %2 holds another key than the one";
        QTest::newRow("none") << "none"
                              << "The card key file %2 is missing.";
    }
    void aBackUpWithoutTheFoldersKeySaysWhetherTheKeyBesideItOpensTheCards() {
        QFETCH(QString, beside);
        QFETCH(QString, told);
        const QString copy = backupFolder() + kCardKeyFile;
        if (beside != QLatin1String("none")) {
            QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        }
        if (beside == QLatin1String("another key")) {
            write(copy, QByteArray(32, 'x'));
        }
        const QByteArray keyBeside = contents(copy);
        QVERIFY(QFile::remove(keyPath()));
        messages().clear();
        messages().answer(true); // replace the earlier back-up
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        QCOMPARE(messages().titles().last(), QStringLiteral("Back Up Complete"));
        const QString expected =
            QStringLiteral("Database successfully backed up.\n\nThe data folder has lost its card "
                           "key %1. ") +
            told;
        QVERIFY2(messages().last().text.startsWith(expected.arg(QDir::toNativeSeparators(keyPath()),
                                                                QDir::toNativeSeparators(copy))),
                 qPrintable(messages().last().text));
        QCOMPARE(QFile::exists(copy), beside != QLatin1String("none"));
        QCOMPARE(contents(copy), keyBeside);
    }

    void aRestoreBringsTheCardsBackUnderTheFoldersKey_data() {
        QTest::addColumn<QString>("made");
        QTest::newRow("made here") << "here";
        QTest::newRow("made on another computer") << "elsewhere";
        QTest::newRow("into a folder that lost its key") << "elsewhere, no key here";
    }
    void aRestoreBringsTheCardsBackUnderTheFoldersKey() {
        QFETCH(QString, made);
        const QByteArray key = contents(keyPath());
        QString expected = kNumber;
        if (made == QLatin1String("here")) {
            QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
            QVERIFY(closeWithCard(kCardOrder, kOtherNumber));
        } else {
            makeForeignBackUp(backupFolder(), kOtherNumber);
            expected = kOtherNumber;
            if (made.endsWith(QLatin1String("no key here"))) {
                QVERIFY(QFile::remove(keyPath()));
            }
        }
        messages().clear();
        messages().answer(true);
        QCOMPARE(RestoreDatabase(state(), backupFolder()), BackupOutcome::FinishedSignInAgain);
        QCOMPARE(messages().titles(), (QStringList{"Replace Database?", "Restore Complete"}));
        signIn();
        QCOMPARE(shownCard(kCardOrder), expected);
        QVERIFY(messages().titles().endsWith("Restore Complete"));
        if (!made.endsWith(QLatin1String("no key here"))) {
            QCOMPARE(contents(keyPath()), key);
        }
        CardVault vault = CardVault::forDataFolder(state().paths.dataPath);
        QCOMPARE(cardKeyFit(state().company(), vault), CardKeyFit::Fits);
    }

    // However the data folder came to hold a key that does not open its cards, the first order
    // whose card cannot be opened says so once, naming the file; a new card is sealed only when
    // the user chooses to start a new key, told which cards that leaves unreadable.
    void aKeyThatDoesNotFitIsToldOnceAndSealsNothingUnasked_data() {
        QTest::addColumn<QString>("way");
        for (const char* way :
             {"key file missing", "key file damaged", "another key in the file",
              "back-up restored without its key", "data drive changed to a copy without the key"}) {
            QTest::newRow(way) << QString::fromLatin1(way);
        }
    }
    void aKeyThatDoesNotFitIsToldOnceAndSealsNothingUnasked() {
        QFETCH(QString, way);
        if (way == QLatin1String("key file missing")) {
            QVERIFY(QFile::remove(keyPath()));
        } else if (way == QLatin1String("key file damaged")) {
            write(keyPath(), "%PDF-1.4");
        } else if (way == QLatin1String("another key in the file")) {
            write(keyPath(), QByteArray(32, 'x'));
        } else if (way == QLatin1String("back-up restored without its key")) {
            makeForeignBackUp(backupFolder(), kOtherNumber);
            QVERIFY(QFile::remove(backupFolder() + kCardKeyFile));
            messages().answer(true);
            messages().answer(true);
            QCOMPARE(RestoreDatabase(state(), backupFolder()), BackupOutcome::FinishedSignInAgain);
            QCOMPARE(messages().titles(),
                     (QStringList{"Replace Database?", "Card Key", "Restore Complete"}));
            QVERIFY(messages().shown()[1].text.contains(
                QDir::toNativeSeparators(backupFolder() + kCardKeyFile)));
            signIn();
        } else {
            const QString copy = fixture_->root() + QStringLiteral("Copy/Data/");
            QVERIFY(QDir().mkpath(copy));
            state().companyDatabase.reset();
            for (const QString& name : {kCompanyDatabaseFile, kZipCodeDatabaseFile}) {
                test::copyFileOrThrow(fixture_->dataPath() + name, copy + name);
            }
            OpenCompanyDatabase(state());
            state().startUp.backupMode = BackupMode::ChangeDataDrive;
            QCOMPARE(ChangeDataFolder(state(), copy, [] {}), DataFolderOutcome::Changed);
        }
        messages().clear();
        const QString masked =
            maskedCardNumber(way.startsWith(QLatin1String("back-up")) ? kOtherNumber : kNumber);
        QCOMPARE(shownCard(kCardOrder), masked);
        QCOMPARE(shownCard(kCardOrder), masked);
        QCOMPARE(messages().titles(), QStringList{"Card Key"});
        QVERIFY2(messages().last().text.startsWith(QStringLiteral("The card key file ") +
                                                   QDir::toNativeSeparators(keyPath())),
                 qPrintable(messages().last().text));

        const QByteArray keyBefore = contents(keyPath());
        QVERIFY(!closeWithCard(kOtherOrder, kNewNumber));
        QCOMPARE(messages().titles(), (QStringList{"Card Key", "Card Key"}));
        QVERIFY2(messages().last().text.contains(QStringLiteral("order 2 can then no longer")),
                 qPrintable(messages().last().text));
        QCOMPARE(contents(keyPath()), keyBefore);
        QCOMPARE(state()
                     .company()
                     .scalar("SELECT count(*) FROM OrderCard WHERE OrderNumber = ?", {kOtherOrder})
                     .toInt(),
                 0);

        messages().answer(true);
        QVERIFY(closeWithCard(kOtherOrder, kNewNumber));
        QCOMPARE(shownCard(kOtherOrder), kNewNumber);
        QCOMPARE(shownCard(kCardOrder), masked);
        // Told once, asked twice: No, then Yes.
        QCOMPARE(messages().titles(), (QStringList{"Card Key", "Card Key", "Card Key"}));
    }

    // A key file that is there but cannot be read may still hold the key: it is said with the
    // system's reason, nothing offers to replace it, and once readable it opens every card.
    // (A folder in the key's place: permission bits do not stop a test run as root.)
    void aKeyFileThatCannotBeReadIsNeverReplaced() {
        const QString aside = keyPath() + QStringLiteral(".aside");
        QVERIFY(QFile::rename(keyPath(), aside));
        QVERIFY(QDir().mkdir(keyPath()));
        QCOMPARE(shownCard(kCardOrder), maskedCardNumber(kNumber));
        QCOMPARE(messages().titles(), QStringList{"Card Key"});
        const QString told = QStringLiteral("The card key file %1 cannot be read: Is a directory.")
                                 .arg(QDir::toNativeSeparators(keyPath()));
        QVERIFY2(messages().last().text.startsWith(told), qPrintable(messages().last().text));

        messages().answer(true);
        QVERIFY(!closeWithCard(kOtherOrder, kNewNumber));
        QCOMPARE(messages().shown().size(), 2);
        QCOMPARE(messages().last().kind, test::ScriptedMessages::Kind::Warning);
        QVERIFY2(messages().last().text.startsWith(told), qPrintable(messages().last().text));
        QVERIFY(QFileInfo(keyPath()).isDir());
        QCOMPARE(state()
                     .company()
                     .scalar("SELECT count(*) FROM OrderCard WHERE OrderNumber = ?", {kOtherOrder})
                     .toInt(),
                 0);

        QVERIFY(QDir().rmdir(keyPath()));
        QVERIFY(QFile::rename(aside, keyPath()));
        QCOMPARE(shownCard(kCardOrder), kNumber);
    }
};

OVRA_TEST(CardKeyTravelTest)
#include "CardKeyTravelTest.moc"
