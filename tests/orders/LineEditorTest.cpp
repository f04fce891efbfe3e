#include "DataFolderFixture.h"
#include "NamedControl.h"
#include "OrderFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/NextKeys.h"
#include "core/ui/FittingLabel.h"
#include "orders/ui/OrderDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test::orders;
using ovra::test::control;
using ovra::test::DataFolderFixture;
using ovra::test::SignedInState;

// The line editor as a user works in it. The typing goes on where it should: each Add starts in
// the item number, a discount leaves the price it filled ready for Enter, and a dialog closed
// unused gives the focus back to the box the user was typing in rather than to the button that
// opened it. The dialog keeps its width as the lines add up.
class LineEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> folder_;
    std::unique_ptr<SignedInState> user_;
    std::unique_ptr<OrderDialog> dialog_;

    QString focused() const {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    void press(const char* button) {
        QTest::mouseClick(control<QPushButton>(*dialog_, button), Qt::LeftButton);
    }
    void typeInFocus(const QString& typed) { QTest::keyClicks(QApplication::focusWidget(), typed); }
    void pressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
    int lines() { return control<QListWidget>(*dialog_, "lstOrderLines")->count(); }

private slots:
    void init() {
        folder_ = std::make_unique<DataFolderFixture>();
        folder_->installCompanyDatabase();
        addOrderFixture(*folder_->openCompany());
        user_ = std::make_unique<SignedInState>(*folder_);
        AppState& state = user_->state;
        state.user.rights.set(Right::AllowOrderEntry, true);
        CurrentKeys& keys = state.keys;
        keys.editMode = EditMode::Add;
        keys.orderDialogMode = OrderDialogMode::Update;
        {
            Transaction transaction(user_->company(), Transaction::Kind::Immediate);
            keys.orderNumber = NextOrderNumber(user_->company());
        }
        keys.customerNumber = kC1;
        dialog_ = std::make_unique<OrderDialog>(state, nullptr);
        QVERIFY(dialog_->load());
        dialog_->show();
        dialog_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    }
    void cleanup() {
        dialog_.reset();
        user_.reset();
        folder_.reset();
    }

    void everyAddStartsInTheItemNumber() {
        for (int added = 1; added <= 2; ++added) {
            press("cmdAdd");
            QCOMPARE(focused(), QStringLiteral("txtItemNumber"));
            typeInFocus(QStringLiteral("12"));
            pressEnter(); // finds the item
            control<QLineEdit>(*dialog_, "txtQuantity")->setFocus(Qt::MouseFocusReason);
            pressEnter(); // accepts the line as found
            QCOMPARE(lines(), added);
        }
    }

    // A found number leaves the focus on Find, as its click does; Tab goes on to the quantity.
    void aFoundItemLeadsOnToItsQuantity_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Enter") << true;
        QTest::newRow("Find") << false;
    }
    void aFoundItemLeadsOnToItsQuantity() {
        QFETCH(bool, byEnter);
        press("cmdAdd");
        typeInFocus(QStringLiteral("12"));
        if (byEnter) {
            pressEnter();
        } else {
            press("cmdFind");
        }
        QCOMPARE(focused(), QStringLiteral("cmdFind"));
        QCOMPARE(control<QLineEdit>(*dialog_, "txtPrice")->text(), QStringLiteral("45.00"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("txtQuantity"));
        typeInFocus(QStringLiteral("3"));
        QCOMPARE(control<QLineEdit>(*dialog_, "txtQuantity")->text(), QStringLiteral("3"));
        QCOMPARE(control<QLineEdit>(*dialog_, "txtItemNumber")->text(), QStringLiteral("12"));
    }

    // The width the dialog needs, which a window as narrow as it may be grows to, is the same for
    // every total: with a window manager's frame it fits a screen 1024 pixels wide, its card expiry
    // boxes showing their entries whole, and a total wider than its room is drawn smaller there.
    void theWidthStaysWhateverTheTotal_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("returned");
        QTest::addColumn<QString>("total");
        QTest::newRow("below 100,000") << 1 << "9"
                                       << "9,999.00" << false << "$89,991.00";
        QTest::newRow("a return of the largest line") << 1 << "9999"
                                                      << "99,999.99" << true << "-$999,899,900.01";
        QTest::newRow("many of the largest lines") << 12 << "9999"
                                                   << "99,999.99" << false << "$11,998,798,800.12";
    }
    void theWidthStaysWhateverTheTotal() {
        QFETCH(int, lines);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(bool, returned);
        QFETCH(QString, total);
        QApplication::processEvents();
        const int width = dialog_->minimumSizeHint().width();
        QVERIFY2(width <= 1000, qPrintable(QString::number(width)));
        for (const char* name : {"cmbCCExpirationMonth", "cmbCCExpirationYear"}) {
            const auto* box = control<QComboBox>(*dialog_, name);
            QVERIFY2(box->width() >= box->sizeHint().width(), name);
        }
        for (int line = 0; line < lines; ++line) {
            press("cmdAdd");
            typeInFocus(QStringLiteral("B-7"));
            pressEnter();
            control<QLineEdit>(*dialog_, "txtQuantity")->setText(quantity);
            control<QCheckBox>(*dialog_, "chkReturn")->setChecked(returned);
            control<QLineEdit>(*dialog_, "txtPrice")->setText(price);
            control<QLineEdit>(*dialog_, "txtPrice")->setFocus(Qt::MouseFocusReason);
            pressEnter();
        }
        QCOMPARE(this->lines(), lines);
        const auto* shown = control<FittingLabel>(*dialog_, "lblOrderTotalAmt");
        QCOMPARE(shown->text(), total);
        QApplication::processEvents();
        QCOMPARE(dialog_->minimumSizeHint().width(), width);
        QCOMPARE(dialog_->width(), width);
        QVERIFY(QFontMetricsF(shown->drawnFont()).horizontalAdvance(total) <=
                shown->contentsRect().width());
    }

    void afterADialogTheTypingGoesOn_data() {
        QTest::addColumn<QString>("typedIn");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("focus");
        QTest::newRow("item discount") << "txtQuantity"
                                       << "cmdDiscountItem" << true << "txtPrice";
        QTest::newRow("order discount") << "txtQuantity"
                                        << "cmdDiscountOrder" << true << "txtPrice";
        QTest::newRow("item discount cancelled") << "txtQuantity"
                                                 << "cmdDiscountItem" << false << "txtQuantity";
        QTest::newRow("order discount cancelled") << "txtPrice"
                                                  << "cmdDiscountOrder" << false << "txtPrice";
    }
    void afterADialogTheTypingGoesOn() {
        QFETCH(QString, typedIn);
        QFETCH(QString, button);
        QFETCH(bool, accepted);
        QFETCH(QString, focus);
        // A first line, so that an order discount has something to discount.
        press("cmdAdd");
        typeInFocus(QStringLiteral("12"));
        pressEnter();
        QTest::keyClick(control<QLineEdit>(*dialog_, "txtQuantity"), Qt::Key_Return);
        QCOMPARE(lines(), 1);

        press("cmdAdd");
        typeInFocus(QStringLiteral("12"));
        pressEnter();
        control<QLineEdit>(*dialog_, qPrintable(typedIn))->setFocus(Qt::MouseFocusReason);
        typeInFocus(QStringLiteral("2"));
        user_->state.runDialog = [&](QDialog& shown) {
            if (accepted) {
                control<QLineEdit>(shown, "txtDiscountInteger")->setText(QStringLiteral("10"));
                control<QPushButton>(shown, "cmdOK")->click();
            } else {
                shown.reject();
            }
            return shown.result();
        };
        press(qPrintable(button));
        QCOMPARE(focused(), focus);
        if (accepted) {
            pressEnter();
            QCOMPARE(lines(), 2);
        }
    }
};

OVRA_TEST(LineEditorTest)
#include "LineEditorTest.moc"
