/*
 * Exercises sign-in against a small Security table that is built anew for each test function.
 * Before each function, init opens an empty database file named after that function, creates the
 * table and inserts user 1, Administrator, with no password and all rights. The slots cover how a
 * security string becomes rights, the silent sign-in of an administrator without a password, and
 * storing passwords as salted argon2id hashes. They also cover matching the ID and the password,
 * rehashing stored hashes cheaper than the program's own cost, refusing costlier ones, keeping
 * refusals for unknown IDs as costly as for known ones, and the check for other users signed in.
 * Slots that hand the database to an AppState move it back into db_ before they return.
 */
#include "core/SignIn.h"

#include "ScriptedMessages.h"
#include "TestRegistry.h"
#include "core/OtherUsers.h"
#include "core/PasswordHash.h"
#include "platform/StoredValues.h"
#include "platform/WallClock.h"

#include <QTemporaryDir>
#include <QTest>
#include <sodium.h>

using namespace ovra;

namespace {

// Fixed times for the clock and the stamps; kEarlier comes before kNow, and the rows use both as
// sign-in and sign-out stamps.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 30, 0));
const QDateTime kEarlier(QDate(2024, 3, 4), QTime(8, 0, 0));

} // namespace

// Registers SignInCheck with the meta-type system so that it can be a column type in the
// data-driven rows.
Q_DECLARE_METATYPE(ovra::SignInCheck)

class SignInTest : public QObject {
    Q_OBJECT
private:
    // Holds the database files of every test function for the life of the test object; each file
    // is named after its function.
    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;

    // Inserts a Security row with an empty password and the given stamps, and fills User with the
    // ID plus " Name". The default rights of 100 capital Ys are longer than the 28 that
    // rightsComeFromCapitalYs shows to grant every right.
    void addUser(int id, const QString& userId, const QDateTime& logIn, const QDateTime& logOut,
                 const QString& rights = QString(100, QLatin1Char('Y'))) {
        db_->insert(QStringLiteral("Security"),
                    {{QStringLiteral("SecurityIDNumber"), id},
                     {QStringLiteral("User"), userId + QStringLiteral(" Name")},
                     {QStringLiteral("UserID"), userId},
                     {QStringLiteral("Password"), QStringLiteral("")},
                     {QStringLiteral("LogIn"), storedDateTime(logIn)},
                     {QStringLiteral("LogOut"), storedDateTime(logOut)},
                     {QStringLiteral("SecurityString"), rights}});
    }

private slots:
    // Closes the previous function's database, removes any file left under this function's name by
    // an earlier run, then creates the table. User and UserID compare without case.
    void init() {
        db_.reset();
        const QString path =
            dir_.filePath(QStringLiteral("%1.mdb").arg(QTest::currentTestFunction()));
        QFile::remove(path);
        db_ = Database::open(path, Database::OpenMode::Create);
        db_->execScript(QStringLiteral(
            "CREATE TABLE Security (SecurityIDNumber LONG PRIMARY KEY, User TEXT COLLATE NOCASE, "
            "UserID TEXT COLLATE NOCASE, Password TEXT, LogIn DATETIME, LogOut DATETIME, "
            "SecurityString TEXT);"));
        // The administrator starts with no stamps and no password, the state the silent sign-in
        // test expects.
        addUser(1, QStringLiteral("Administrator"), noDateMarker(), noDateMarker());
    }

    // Right n is granted only by a capital Y at position n, counting from 1. So "YNY" grants
    // rights 1 and 3, "NY" grants only 2, a lower-case y grants nothing, and any position past the
    // string's end is not granted.
    void rightsComeFromCapitalYs_data() {
        QTest::addColumn<QString>("securityString");
        QTest::addColumn<QList<int>>("granted");
        QTest::newRow("YNY then N")
            << QStringLiteral("YNY") + QString(97, QLatin1Char('N')) << QList<int>{1, 3};
        QTest::newRow("short string") << QStringLiteral("NY") << QList<int>{2};
        QTest::newRow("small y is no right") << QStringLiteral("yYyY") << QList<int>{2, 4};
        QTest::newRow("empty") << QString() << QList<int>{};
        // Every right from 1 to kRightCount is expected here, so the N at position 29 lies beyond
        // the rights that are checked.
        QTest::newRow("28 then N") << QString(28, QLatin1Char('Y')) + QStringLiteral("N") << [] {
            QList<int> all;
            for (int n = 1; n <= kRightCount; ++n) {
                all.append(n);
            }
            return all;
        }();
    }
    void rightsComeFromCapitalYs() {
        QFETCH(QString, securityString);
        QFETCH(QList<int>, granted);
        CurrentUser user;
        user.securityString = securityString;
        loadUserRights(user);
        // Every right is checked both ways, the granted ones and the refused ones, and a failure
        // message names the right's number.
        for (int n = 1; n <= kRightCount; ++n) {
            QVERIFY2(user.rights.allows(Right(n)) == granted.contains(n),
                     qPrintable(QString::number(n)));
        }
    }

    // One row sets a password and then clears it, so an emptied password must behave like one that
    // was never set.
    void administratorWithoutPasswordSignsInSilently_data() {
        QTest::addColumn<bool>("passwordRemoved");
        QTest::newRow("as created") << false;
        QTest::newRow("password removed") << true;
    }
    void administratorWithoutPasswordSignsInSilently() {
        QFETCH(bool, passwordRemoved);
        if (passwordRemoved) {
            setUserPassword(*db_, 1, QStringLiteral("Secret"));
            setUserPassword(*db_, 1, QString());
        }
        test::ScriptedMessages messages;
        // FixedClock supplies kNow, the value the LogIn stamp is compared against below.
        FixedClock clock(kNow);
        AppState state(messages, clock);
        state.companyDatabase = std::move(db_);
        QString caption;
        // Captures the caption set on sign-in; it ends with the User column, which addUser filled
        // with "Administrator Name".
        state.setMainWindowCaption = [&](const QString& text) { caption = text; };
        QCOMPARE(signInUser(state), SignInOutcome::SignedIn);
        QCOMPARE(caption, QStringLiteral("Ovra Small Business Software - Administrator Name"));
        // A silent sign-in still leaves the keys in SignIn password mode and selects the signed-in
        // user.
        QCOMPARE(state.keys.passwordMode, PasswordMode::SignIn);
        QCOMPARE(state.user.securityId, 1);
        QCOMPARE(state.user.selectedSecurityId, 1);
        QCOMPARE(state.user.userId, QStringLiteral("Administrator"));
        QVERIFY(state.user.rights.allows(Right::AllowOrderSizes));
        const Row row = state.company().query(
            QStringLiteral("SELECT LogIn, LogOut FROM Security WHERE SecurityIDNumber = 1"))[0];
        // LogIn holds kNow as passed through wallClockTime, and LogOut stays the no-date marker.
        QCOMPARE(dateTimeFromStored(row.value(0)), wallClockTime(kNow));
        QVERIFY(isNoDateMarker(dateTimeFromStored(row.value(1))));
        // AppState took ownership of the database above; this hands it back to the fixture.
        db_ = std::move(state.companyDatabase);
    }

    void administratorWithPasswordNeedsTheDialog() {
        setUserPassword(*db_, 1, QStringLiteral("Secret"));
        test::ScriptedMessages messages;
        FixedClock clock(kNow);
        AppState state(messages, clock);
        state.companyDatabase = std::move(db_);
        // With a password set, the dialog is needed and no user is signed in yet, so securityId
        // stays 0.
        QCOMPARE(signInUser(state), SignInOutcome::DialogNeeded);
        QCOMPARE(state.user.securityId, 0);
        db_ = std::move(state.companyDatabase);
    }

    void passwordIsStoredAsSaltedHash() {
        setUserPassword(*db_, 1, QStringLiteral("Secret"));
        const QString stored =
            db_->scalar(QStringLiteral("SELECT Password FROM Security WHERE SecurityIDNumber = 1"))
                .toString();
        // The stored value is an argon2id string that carries its own salt and cost, and the
        // password's text never appears in it.
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!stored.contains(QStringLiteral("Secret")));
        // Hashing the same password again gives a different string, because each hash gets a fresh
        // random salt.
        QVERIFY(hashPassword(QStringLiteral("Secret")) != stored);
        // An empty password hashes to an empty string that is not null.
        QVERIFY(hashPassword(QString()).isEmpty());
        QVERIFY(!hashPassword(QString()).isNull());
        // A 26-character password is refused with std::invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 hashPassword(QString(26, QLatin1Char('a'))));
    }

    // In these rows, signedInAs is the security ID expected after verifySignIn, and 0 means
    // refused. The ID is matched without case but the password must match exactly.
    void signInChecksIdAndExactPassword_data() {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("signedInAs");
        QTest::newRow("exact") << "jsmith"
                               << "Secret" << 2;
        QTest::newRow("ID case ignored") << "JSMITH"
                                         << "Secret" << 2;
        QTest::newRow("password case matters") << "jsmith"
                                               << "secret" << 0;
        QTest::newRow("other password") << "jsmith"
                                        << "Secret1" << 0;
        QTest::newRow("administrator by name") << "administrator"
                                               << "Boss" << 1;
        QTest::newRow("unknown ID") << "nobody"
                                    << "Secret" << 0;
        QTest::newRow("empty ID") << ""
                                  << "" << 0;
    }
    void signInChecksIdAndExactPassword() {
        QFETCH(QString, userId);
        QFETCH(QString, password);
        QFETCH(int, signedInAs);
        addUser(2, QStringLiteral("jsmith"), kEarlier, kEarlier, QStringLiteral("NY"));
        // User 3 has an empty ID and no password, so the "empty ID" row shows that an empty ID
        // with an empty password is still refused.
        addUser(3, QString(), noDateMarker(), noDateMarker());
        setUserPassword(*db_, 1, QStringLiteral("Boss"));
        setUserPassword(*db_, 2, QStringLiteral("Secret"));

        CurrentUser user;
        // On a refusal the user's securityId is expected to stay 0.
        QCOMPARE(verifySignIn(*db_, userId, password, kNow, user) == SignInCheck::SignedIn,
                 signedInAs != 0);
        QCOMPARE(user.securityId, signedInAs);
        if (signedInAs == 2) {
            QVERIFY(user.rights.allows(Right::AllowBackUp));
            QVERIFY(!user.rights.allows(Right::AllowPrint));
            // The sign-in just made stamps user 2 in at kNow, after its earlier sign-out, so user
            // 2 now counts as another user signed in when seen from user 1.
            QVERIFY(areOtherUsersSignedIn(*db_, 1));
        }
    }

    // A stored hash is checked only at the program's own cost or below: a costlier one (or one
    // whose cost cannot be read) is damaged and never checked, a cheaper one is replaced by the
    // sign-in that proves the password, in the same write as its stamp.
    void storedHashesAreCheckedOnlyAtTheProgramsCost_data() {
        QTest::addColumn<QString>("stored"); // "own" for the program's own hash of "Secret"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<SignInCheck>("check");
        QTest::addColumn<bool>("rehashed");
        // Makes an argon2id string for "Secret" with the given passes and memory, or an empty
        // string if hashing fails; the test slot rejects an empty row at its first QVERIFY.
        const auto hashOf = [](unsigned long long passes, std::size_t memory) {
            char hash[crypto_pwhash_STRBYTES];
            if (crypto_pwhash_str(hash, "Secret", 6, passes, memory) != 0) {
                return QString();
            }
            return QString::fromLatin1(hash);
        };
        const QString own = hashPassword(QStringLiteral("Secret"));
        // Each weaker hash lowers one of the two costs below the interactive level that the
        // program's own hash uses.
        const QString fewerPasses =
            hashOf(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_INTERACTIVE);
        const QString lessMemory =
            hashOf(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_MIN);
        QTest::newRow("own") << own << "Secret" << SignInCheck::SignedIn << false;
        QTest::newRow("fewer passes") << fewerPasses << "Secret" << SignInCheck::SignedIn << true;
        QTest::newRow("less memory") << lessMemory << "Secret" << SignInCheck::SignedIn << true;
        // A wrong password against a weaker hash is refused and the weak hash is left as stored,
        // so only a proven password leads to a rehash.
        QTest::newRow("weaker, wrong password")
            << lessMemory << "secret" << SignInCheck::Refused << false;
        // These rows edit the cost fields of the program's own string, raising memory or passes or
        // making the memory field unreadable. Each one is reported as damaged and is never
        // checked.
        QTest::newRow("4 GiB of memory") << QString(own).replace("m=65536,", "m=4194304,")
                                         << "Secret" << SignInCheck::StoredPasswordDamaged << false;
        QTest::newRow("a million passes")
            << QString(own).replace(",t=2,", ",t=1000000,") << "Secret"
            << SignInCheck::StoredPasswordDamaged << false;
        QTest::newRow("cost unreadable") << QString(own).replace("m=65536,", "m=65536x,")
                                         << "Secret" << SignInCheck::StoredPasswordDamaged << false;
    }
    void storedHashesAreCheckedOnlyAtTheProgramsCost() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(SignInCheck, check);
        QFETCH(bool, rehashed);
        QVERIFY(!stored.isEmpty());
        addUser(2, QStringLiteral("jsmith"), kEarlier, kEarlier);
        db_->exec(QStringLiteral("UPDATE Security SET Password = ? WHERE SecurityIDNumber = 2"),
                  {stored});
        // Reads user 2's stored password and LogIn stamp fresh from the table each time it is
        // called.
        const auto row = [this] {
            return db_
                ->query(QStringLiteral("SELECT Password, LogIn FROM Security "
                                       "WHERE SecurityIDNumber = 2"))
                .front();
        };

        CurrentUser user;
        QCOMPARE(verifySignIn(*db_, QStringLiteral("jsmith"), typed, kNow, user), check);
        // passwordMatches on the original string agrees with verifySignIn, so it reports no match
        // for the damaged costs as well as for a wrong password.
        QCOMPARE(passwordMatches(stored, typed), check == SignInCheck::SignedIn);
        const QString after = row().value(0).toString();
        // A rehashed value must be at the program's own cost and still match the typed password.
        // In any other row the stored string must be unchanged, even after a refused or damaged
        // check.
        if (rehashed) {
            QCOMPARE(storedHashCost(after), StoredHashCost::Own);
            QVERIFY(passwordMatches(after, typed));
        } else {
            QCOMPARE(after, stored);
        }
        // LogIn equals kNow exactly when the sign-in succeeded.
        QCOMPARE(row().value(1) == storedDateTime(kNow), check == SignInCheck::SignedIn);
    }

    // An unknown ID is checked against a hash as costly as a user's, so the time a refusal takes
    // does not tell which IDs exist.
    void unknownIdsCostAsMuchAsKnownOnes_data() {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("known");
        QTest::newRow("known") << "jsmith" << true;
        QTest::newRow("administrator") << "Administrator" << true;
        QTest::newRow("unknown") << "nobody" << false;
        QTest::newRow("longer than any ID") << QString(40, QLatin1Char('z')) << false;
    }
    void unknownIdsCostAsMuchAsKnownOnes() {
        QFETCH(QString, userId);
        QFETCH(bool, known);
        addUser(2, QStringLiteral("jsmith"), kEarlier, kEarlier);
        setUserPassword(*db_, 1, QStringLiteral("Boss"));
        setUserPassword(*db_, 2, QStringLiteral("Secret"));
        // findSignInCandidate gives a user only for a known ID, yet a hash is returned for every
        // row, and for an unknown ID that hash must be as costly as a real one.
        const SignInCandidate candidate = findSignInCandidate(*db_, userId);
        QCOMPARE(candidate.user.has_value(), known);
        // section('$', 0, 3) keeps the algorithm, version and cost fields and drops the salt and
        // the hash, so two hashes made at the same cost compare equal.
        const QString costOfAStoredHash = hashPassword(QStringLiteral("x")).section('$', 0, 3);
        QCOMPARE(candidate.passwordHash.section('$', 0, 3), costOfAStoredHash);
        // A result of 0 from needs_rehash means the candidate hash is at libsodium's interactive
        // limits.
        QCOMPARE(crypto_pwhash_str_needs_rehash(candidate.passwordHash.toLatin1().constData(),
                                                crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                crypto_pwhash_MEMLIMIT_INTERACTIVE),
                 0);
        CurrentUser user;
        // An empty password is refused in every row, for known and unknown IDs alike.
        QCOMPARE(verifySignIn(*db_, userId, QString(), kNow, user), SignInCheck::Refused);
    }

    // User 2 is stamped in with no sign-out, user 3 has never signed in, and user 4 signed in at
    // kEarlier and out at kNow.
    void otherUsersTestLeavesOutTheCurrentUser() {
        addUser(2, QStringLiteral("me"), kNow, noDateMarker());
        addUser(3, QStringLiteral("never"), noDateMarker(), noDateMarker());
        addUser(4, QStringLiteral("gone"), kEarlier, kNow);
        // Only user 2 counts as signed in, so asking for anyone but user 2 finds no one, while
        // asking for anyone but user 1 finds user 2.
        QVERIFY(!areOtherUsersSignedIn(*db_, 2));
        QVERIFY(areOtherUsersSignedIn(*db_, 1));
        // After stampSignIn at kNow, user 4 counts as signed in; stampSignOut at the same time
        // makes it count as out again.
        stampSignIn(*db_, 4, kNow);
        QVERIFY(areOtherUsersSignedIn(*db_, 2));
        stampSignOut(*db_, 4, kNow);
        QVERIFY(!areOtherUsersSignedIn(*db_, 2));

        test::ScriptedMessages messages;
        // The warning goes through the scripted messages object, so its title and text can be read
        // back.
        warnOtherUsersRunning(messages);
        QCOMPARE(messages.last().title, QStringLiteral("Other Users Running Ovra"));
        QVERIFY(messages.last().text.contains(QStringLiteral("Ovra.\n\nHave all")));
    }
};

OVRA_TEST(SignInTest)
#include "SignInTest.moc"
