/*
 * Drives the order report windows through the real main window's commands and buttons. Each test
 * function starts on a fresh copy of the sample company with the sales fixtures and 1002's invoice
 * added, and the clock set to 10 April 2005 at 9:00. init replaces runDialog so that every modal
 * dialog records its objectName and runs the answer kept for that name in answers_, or is rejected
 * when there is none. The helpers find controls on the shown child window by name and read the
 * last data built by the shown report window, so each check sees what the latest command or click
 * produced.
 */
#include "DataFolderFixture.h"
#include "PdfText.h"
#include "ReportFixture.h"
#include "SalesFixture.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/RecordLocks.h"
#include "reports/SalesReportRows.h"
#include "reports/ui/CustomersReportWindow.h"
#include "reports/ui/ReceivablesReportWindow.h"
#include "reports/ui/ReportViewer.h"
#include "reports/ui/SalesComparisonWindows.h"
#include "reports/ui/SalesReportWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace ovra;
using namespace ovra::test;

// The order report windows on the real main window, today 10 April 2005, over the named orders
// of March 2005. Modal dialogs are answered by objectName; the others are cancelled.
class OrderReportWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<ShellTestProgram> program_;
    SalesFixture keys_;
    // Answers are keyed by a dialog's objectName and return its result. init clears them, and a
    // later insert under the same name replaces the earlier answer.
    QHash<QString, std::function<int(QDialog&)>> answers_;

    AppState& state() { return program_->state; }
    // This gives null when the shown child is not of that window type, which the tests use as a
    // check.
    template <typename Window> Window* shown() {
        return qobject_cast<Window*>(program_->window->shownChild());
    }
    // This needs a ReportWindow to be shown; the pointer is used without a check.
    const ReportData& data() { return shown<ReportWindow>()->lastData(); }
    QString header(const char* field) { return data().header.value(QLatin1String(field)); }
    template <typename Widget> Widget* control(const char* name) {
        // A missing control stops the whole run through qFatal instead of returning null.
        auto* widget = program_->window->shownChild()->findChild<Widget*>(QLatin1String(name));
        if (!widget) {
            qFatal("no control %s", name);
        }
        return widget;
    }
    void click(const char* name) {
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
    }
    void choose(const char* list, const QString& entry) {
        auto* box = control<QComboBox>(list);
        // setCurrentIndex does not emit activated, which Qt emits only on a user's choice, so it
        // is emitted here by hand to reach the window's handler; an entry that is missing gives
        // index -1.
        box->setCurrentIndex(box->findText(entry));
        emit box->activated(box->currentIndex());
    }
    // The picker answers with an order number.
    void pickOrder(qint64 order) {
        // The answer fills in the number and clicks OK, then returns whatever result that click
        // left on the dialog.
        answers_.insert("frmOrderNumber", [order](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("txtOrderNumber")->setText(QString::number(order));
            dialog.findChild<QPushButton*>("cmdOK")->click();
            return dialog.result();
        });
    }
    // The criteria dialog answers after acting on its controls.
    void answerCriteria(std::function<void(QDialog&)> act) {
        // The caller's actions on the controls run before OK is clicked.
        answers_.insert("frmSelectMaster", [act](QDialog& dialog) {
            act(dialog);
            dialog.findChild<QPushButton*>("cmdOK")->click();
            return dialog.result();
        });
    }
    // Only rows that carry an order number are kept, so separators and totals are skipped.
    QStringList orderNumbersListed() {
        QStringList numbers;
        for (qsizetype row = 0; row < data().rowCount(); ++row) {
            const QString number = data().value(row, "OrderNumber");
            if (!number.isEmpty()) {
                numbers << number;
            }
        }
        return numbers;
    }

private slots:
    // Dates and amounts are compared as US English text; cleanupTestCase puts back the C locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void init() {
        fixture_ = DataFolderFixture::withSampleCompany();
        {
            // The fixture data is written over a connection that is destroyed at the end of this
            // block, before the program opens the same company.
            const std::unique_ptr<Database> db = fixture_->openCompany();
            keys_ = SalesFixture::add(*db);
            ReportFixture(*db).addInvoice(1002, "INV-9", "A-17", "Call first");
        }
        // The fixed 10 April 2005 is what the default ranges (1 January to 10 April, 1,095 days
        // back) and the ages depend on.
        program_ = std::make_unique<ShellTestProgram>(*fixture_,
                                                      QDateTime(QDate(2005, 4, 10), QTime(9, 0)));
        QVERIFY(program_->start());
        program_->messages.clear();
        answers_.clear();
        state().runDialog = [this](QDialog& dialog) {
            program_->dialogsShown << dialog.objectName();
            const auto answer = answers_.value(dialog.objectName());
            return answer ? answer(dialog) : int(QDialog::Rejected);
        };
    }
    void cleanup() {
        // The program goes before the fixture it was started on.
        program_.reset();
        fixture_.reset();
    }

    void theSalesCommandResetsTheCriteriaAndOpensTheReport() {
        // A stale subtitle and excluded style are set first, so that equality with the defaults
        // proves the command reset them.
        state().criteria.subtitle = "Old";
        state().criteria.excludedStyles = {keys_.mugs};
        program_->window->runCommand("mnuSalesReport");
        auto* window = shown<SalesReportWindow>();
        QVERIFY(window);
        QCOMPARE(window->objectName(), QStringLiteral("frmCRSales"));
        QCOMPARE(state().keys.reportKind, ReportKind::Sales);
        QCOMPARE(state().criteria, salesCriteriaDefaultsForToday());
        for (const char* box :
             {"chkTotalShippingTax", "chkShowItemLevel", "chkShowItems", "chkShowDates"}) {
            QVERIFY(control<QCheckBox>(box)->isChecked());
        }
        QCOMPARE(header("DateRange"), QStringLiteral("January 1st, 2005  to  April 10th, 2005"));
        QCOMPARE(header("TotalSales"), QStringLiteral("$1,275.75"));
        QVERIFY(!state().isBusy());
    }

    // Unpaid orders is opened first so that a rejected criteria dialog can be seen to leave that
    // window, its criteria and its report kind in place.
    void aCancelledCriteriaDialogOpensNothingAndChangesNothing() {
        program_->window->runCommand("mnuUnpaidOrders");
        const ReportCriteria before = state().criteria;
        state().options.isSelectBeforeReports = true;
        program_->window->runCommand("mnuSalesReport");
        QCOMPARE(program_->dialogsShown, QStringList{"frmSelectMaster"});
        QVERIFY(shown<ReceivablesReportWindow>());
        QCOMPARE(state().criteria, before);
        QCOMPARE(state().keys.reportKind, ReportKind::Receivables);

        answerCriteria([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("txtReportSubtitle")->setText("Spring");
        });
        // Sales by Month opens once the criteria are accepted; it keeps the subtitle typed in and
        // ends its range at 31 December 2005.
        program_->window->runCommand("mnuSalesByMonth");
        QVERIFY(shown<SalesByMonthReportWindow>());
        QCOMPARE(state().criteria.subtitle, QStringLiteral("Spring"));
        QCOMPARE(state().criteria.endDate, QDate(2005, 12, 31));
        QCOMPARE(header("ReportSubtitle"), QStringLiteral("Spring"));
    }

    void taxAndShippingOffClearsTheTotalsWithoutARebuild() {
        program_->window->runCommand("mnuSalesReport");
        const qsizetype rows = data().rowCount();
        QCOMPARE(header("TotalTax"), QStringLiteral("Total Tax: $2.00"));
        // The details are deleted before the clicks. Unticking clears the tax and shipping totals
        // without reading again, as the unchanged row count shows, and ticking again reads again
        // and finds $0.00 tax and a quantity of 0.
        program_->company().exec("DELETE FROM OrderDetail");
        click("chkTotalShippingTax");
        QCOMPARE(header("TotalTax"), QString());
        QCOMPARE(header("TotalShipping"), QString());
        QCOMPARE(data().rowCount(), rows);
        click("chkTotalShippingTax");
        QCOMPARE(header("TotalTax"), QStringLiteral("Total Tax: $0.00"));
        QCOMPARE(header("TotalQuantity"), QStringLiteral("0"));
    }

    // Unticking and ticking Dates and Details shows the sums already read while the company is as
    // they were read from it; after a change, in this program or another, the click reads again.
    void datesAndDetailsShowTheSumsReadWhileTheCompanyIsUnchanged_data() {
        QTest::addColumn<QString>("changedBy");
        QTest::addColumn<QString>("totalSales");
        // Raising three mugs from 10.00 to 20.00 adds 30.00, so 1,275.75 becomes 1,305.75 once the
        // change is read.
        QTest::newRow("nobody") << ""
                                << "$1,275.75";
        QTest::newRow("this program") << "this program"
                                      << "$1,305.75";
        QTest::newRow("another program") << "another program"
                                         << "$1,305.75";
    }
    void datesAndDetailsShowTheSumsReadWhileTheCompanyIsUnchanged() {
        QFETCH(QString, changedBy);
        QFETCH(QString, totalSales);
        program_->window->runCommand("mnuSalesReport");
        const qsizetype rows = data().rowCount();
        // The cast to a reference throws std::bad_cast if the made rows are of another type.
        const auto sumsShown = [this] {
            return dynamic_cast<const SalesReportRows&>(*data().madeRows).sums();
        };
        const std::shared_ptr<const SalesSums> read = sumsShown();
        // Three mugs of order 1001 at 20.00 instead of 10.00.
        const QString raise = QStringLiteral(
            "UPDATE OrderDetail SET Price = ? WHERE OrderNumber = 1001 AND LineNumber = 1");
        const QVariantList price{money("20.00").toVariant()};
        if (changedBy == QLatin1String("this program")) {
            program_->company().exec(raise, price);
        } else if (changedBy == QLatin1String("another program")) {
            // The second Database opened on the same file stands in for another program's
            // connection.
            Database::open(program_->company().path())->exec(raise, price);
        }
        click("chkShowDates");
        QCOMPARE(header("TotalSales"), totalSales);
        QCOMPARE(data().value(0, "LineDescription"), QStringLiteral("Item Totals"));
        // The same sums object comes back while the company is unchanged; after a change by either
        // route, a new one is read.
        QCOMPARE(sumsShown() == read, changedBy.isEmpty());
        // Toggling Items and Dates back restores the original rows and totals from what was read.
        click("chkShowItems");
        click("chkShowDates");
        click("chkShowItems");
        QCOMPARE(data().rowCount(), rows);
        QCOMPARE(header("TotalSales"), totalSales);
        // Another level is another read.
        const std::shared_ptr<const SalesSums> shownBefore = sumsShown();
        // A change of item level reads new sums even with the company unchanged.
        click("chkShowItemLevel");
        QVERIFY(sumsShown() != shownBefore);
    }

    void selectRebuildsOnlyAfterOk() {
        program_->window->runCommand("mnuSalesReport");
        // No answer is set yet, so this dialog is rejected and the totals stay at $1,275.75.
        click("cmdSelect");
        QCOMPARE(header("TotalSales"), QStringLiteral("$1,275.75"));
        answerCriteria([](QDialog& dialog) {
            auto* styles = dialog.findChild<QListWidget*>("lstStyles");
            styles->findItems("Fixture Caps", Qt::MatchExactly)
                .constFirst()
                ->setCheckState(Qt::Unchecked);
        });
        click("cmdSelect");
        QCOMPARE(state().criteria.excludedStyles, QList<StoredKey>{keys_.caps});
        QCOMPARE(header("TotalSales"), QStringLiteral("$1,301.25"));

        program_->dialogsShown.clear();
        // With busyDepth at 1 the Select click opens no dialog; it is set back to 0 before the
        // checks.
        state().busyDepth = 1;
        click("cmdSelect");
        state().busyDepth = 0;
        QVERIFY(program_->dialogsShown.isEmpty());
    }

    void salesByMonthYearListAndSelect() {
        program_->window->runCommand("mnuSalesByMonth");
        // The year list starts on the current year, 2005, and choosing 2004 sets the whole of that
        // year.
        QCOMPARE(control<QComboBox>("cmbSelectDates")->currentText(), QStringLiteral("2005"));
        QCOMPARE(header("DateRange"), QStringLiteral("2005"));
        choose("cmbSelectDates", "2004");
        QCOMPARE(state().criteria.startDate, QDate(2004, 1, 1));
        QCOMPARE(state().criteria.endDate, QDate(2004, 12, 31));
        QCOMPARE(header("DateRange"), QStringLiteral("2004"));
        QCOMPARE(header("DecTotal"), QStringLiteral("20"));

        answerCriteria([](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(),
                     QStringLiteral("Select Report Criteria for Sales by Month"));
        });
        click("cmdSelect");
        // After the criteria dialog the year list shows no choice (-1), and the range is written
        // out as full dates.
        QCOMPARE(control<QComboBox>("cmbSelectDates")->currentIndex(), -1);
        QCOMPARE(header("DateRange"), QStringLiteral("January 1st, 2004  to  December 31st, 2004"));
    }

    void salesByYearPeriodList() {
        program_->window->runCommand("mnuSalesByYear");
        QCOMPARE(control<QComboBox>("cmbSelectDates")->currentText(),
                 QStringLiteral("Year-to-Date"));
        // Year-to-date runs from 1 January to today and is shown without a year; choosing March
        // takes it in 2005.
        QCOMPARE(header("DateRange"), QStringLiteral("January 1st  to  April 10th"));
        choose("cmbSelectDates", "March");
        QCOMPARE(state().criteria.startDate, QDate(2005, 3, 1));
        QCOMPARE(state().criteria.endDate, QDate(2005, 3, 31));
        QCOMPARE(header("DateRange"), QStringLiteral("March"));
        QCOMPARE(header("Year5Total"), QStringLiteral("$1,255.75"));
        click("chkPercents");
        QCOMPARE(header("Year1Total"), QStringLiteral("N/A"));
    }

    void customersReportHandsItsCustomersOn() {
        program_->window->runCommand("mnuCustomerReport");
        QVERIFY(shown<CustomersReportWindow>());
        // Unticking inactive customers drops Old Co from the customers handed on.
        QCOMPARE(state().customerReport.selectedCustomerNumbers,
                 std::vector<qint64>({keys_.acme, keys_.jones, keys_.oldCo}));
        click("chkInactiveCustomers");
        QCOMPARE(state().customerReport.selectedCustomerNumbers,
                 std::vector<qint64>({keys_.acme, keys_.jones}));
        // A rebuild the database refuses leaves the report and its customers as they were shown.
        program_->company().exec(QStringLiteral("ALTER TABLE OrderHeader RENAME TO Hidden"));
        click("chkInactiveCustomers");
        program_->company().exec(QStringLiteral("ALTER TABLE Hidden RENAME TO OrderHeader"));
        QCOMPARE(program_->messages.titles().size(), 1);
        QCOMPARE(state().customerReport.selectedCustomerNumbers,
                 std::vector<qint64>({keys_.acme, keys_.jones}));
        program_->messages.clear();

        // Without the export right, Export shows only "Access Denied"; with it, the unanswered
        // export dialog is rejected and the report stays shown.
        state().user.rights.set(Right::AllowExport, false);
        click("cmdExport");
        QCOMPARE(program_->messages.titles(), QStringList{"Access Denied"});
        state().user.rights.set(Right::AllowExport, true);
        click("cmdExport");
        QCOMPARE(program_->dialogsShown, QStringList{"frmExport"});
        QVERIFY(shown<CustomersReportWindow>());

        // The label window takes the report's place and builds the labels, clearing the flag.
        click("cmdLabels");
        QVERIFY(!program_->window->openChild(WindowId::CRCustomer));
        QCOMPARE(program_->window->shownChild()->objectName(), QStringLiteral("frmLabels"));
        QVERIFY(!state().customerReport.isLabelsFromCustomerReport);
        QCOMPARE(state().customerReport.selectedCustomerNumbers,
                 std::vector<qint64>({keys_.acme, keys_.jones}));
        QVERIFY(!state().isBusy());
    }

    void customersOrderButtonShowsTheOrderForDisplayOnly() {
        program_->window->runCommand("mnuCustomerReport");
        // The first Order click has no picker answer, so the picker is rejected and nothing else
        // opens.
        click("cmdOrder");
        QCOMPARE(program_->dialogsShown, QStringList{"frmOrderNumber"});
        QString title;
        answers_.insert("frmOrder", [&](QDialog& dialog) {
            title = dialog.windowTitle();
            return int(QDialog::Rejected);
        });
        pickOrder(1004);
        click("cmdOrder");
        QCOMPARE(title, QStringLiteral("Display Order"));
        // The picked order is shown for display only, with neither the paid-only nor the
        // shipped-only mode set.
        QCOMPARE(state().keys.orderNumber, 1004);
        QVERIFY(!state().keys.isPaidOnlyMode && !state().keys.isShippedOnlyMode);
        QVERIFY(program_->messages.shown().isEmpty());
    }

    void receivablesKindsAndTheirButtons() {
        program_->window->runCommand("mnuUnpaidOrders");
        QVERIFY(shown<ReceivablesReportWindow>());
        QCOMPARE(shown<ReportWindow>()->reportHelpContext(), 2220);
        QCOMPARE(state().criteria.startDate, QDate(2005, 4, 10).addDays(-1095));
        QCOMPARE(orderNumbersListed(), QStringList{"1002"});
        QCOMPARE(header("TotalLine"), QStringLiteral("Total for 1 Unpaid Order"));

        pickOrder(1001);
        // Order 1001 has no invoice in this company, so Notes shows "No Invoice for Order" instead
        // of the invoice dialog.
        click("cmdNotes");
        QCOMPARE(program_->messages.last().title, QStringLiteral("No Invoice for Order"));
        QString shownPO;
        // The invoice dialog shows 1002's A-17 and saves B-2; the report is rebuilt with "PO
        // Number:  B-2".
        answers_.insert("frmInvoice", [&](QDialog& dialog) {
            auto* purchaseOrder = dialog.findChild<QLineEdit*>("txtPONumber");
            shownPO = purchaseOrder->text();
            purchaseOrder->setText("B-2");
            dialog.findChild<QPushButton*>("cmdOK")->click();
            return dialog.result();
        });
        pickOrder(1002);
        click("cmdNotes");
        QCOMPARE(shownPO, QStringLiteral("A-17"));
        QCOMPARE(data().value(0, "PONumber"), QStringLiteral("PO Number:  B-2"));

        // Another user has the order open: both dialogs refuse it and nothing changes.
        program_->messages.clear();
        program_->dialogsShown.clear();
        // A lock held by user 2 on order 1002 makes both Notes and Order stop after the picker,
        // with a locked message each, and it is released before the next step.
        const std::optional<HeldRecordLock> held =
            insertRecordLock(program_->company(), 2, QDateTime(QDate(2005, 4, 10), QTime(8, 0)),
                             LockedRecord::Order, 1002);
        QVERIFY(held);
        pickOrder(1002);
        click("cmdNotes");
        click("cmdOrder");
        QCOMPARE(program_->messages.titles(),
                 QStringList({"Order Record Locked", "Order Record Locked"}));
        QCOMPARE(program_->dialogsShown, QStringList({"frmOrderNumber", "frmOrderNumber"}));
        releaseRecordLock(program_->company(), *held);

        // A payment recorded in the order dialog drops the order.
        program_->window->registerWindow(WindowId::Order, [this] {
            QVERIFY(state().keys.isPaidOnlyMode);
            program_->company().exec("UPDATE OrderHeader SET PaidDate = ? WHERE OrderNumber = ?",
                                     {QDate(2005, 4, 10), state().keys.orderNumber});
            state().keys.isOrderPaidChanged = true;
        });
        click("cmdOrder");
        QCOMPARE(header("TotalLine"), QStringLiteral("Total for 0 Unpaid Orders"));
        QVERIFY(!state().keys.isPaidOnlyMode);

        program_->window->runCommand("mnuOrdersNotShipped");
        QCOMPARE(shown<ReportWindow>()->reportHelpContext(), 3230);
        // The not-shipped kind hides the PO box; its Notes button edits the text shown in the
        // Notes column.
        QVERIFY(control<QCheckBox>("chkShowPONumber")->isHidden());
        QCOMPARE(orderNumbersListed(), QStringList{"1002"});
        QCOMPARE(header("TotalLine"), QStringLiteral("Total for 1 Order Not Shipped"));
        answers_.insert("frmNotes", [](QDialog& dialog) {
            dialog.findChild<QPlainTextEdit*>("txtNotes")->setPlainText("Ring twice");
            dialog.findChild<QPushButton*>("cmdOK")->click();
            return dialog.result();
        });
        pickOrder(1002);
        click("cmdNotes");
        QCOMPARE(data().value(0, "Notes"), QStringLiteral("Ring twice"));
    }

    void aCancelledCommandLeavesTheOpenReceivablesListItsDates() {
        program_->window->runCommand("mnuUnpaidOrders");
        const QString range = header("DateRange");
        state().options.isSelectBeforeReports = true;
        // The dates dialog is rejected, so the Unpaid window stays. The font change forces a
        // rebuild, which must keep its title and date range.
        program_->window->runCommand("mnuOrdersNotShipped");
        QCOMPARE(program_->dialogsShown, QStringList{"frmSelectDates"});
        shown<ReportWindow>()->fontFamilyChosen("Serif");
        QCOMPARE(header("ReportTitle"), QStringLiteral("Accounts Receivable"));
        QCOMPARE(header("DateRange"), range);
    }

    void eachReportExportsItsPdf_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("total");
        // Each row and total is a regular expression: " +" allows the spacing between PDF text
        // columns, and "\\$" matches a literal dollar sign.
        QTest::newRow("Sales") << "mnuSalesReport"
                               << "Sales"
                               << "3/20/2005 +Sunday +1234 +1,234.00"
                               << "\\$1,275.75";
        QTest::newRow("Sales by Month") << "mnuSalesByMonth"
                                        << "Sales by Month"
                                        << "Fixture Mugs +0 +10 +1,274 +10"
                                        << "\\$0";
        QTest::newRow("Sales by Year") << "mnuSalesByYear"
                                       << "Sales by Year"
                                       << "Fixture Scarves +0.00 +0.00 +5.00"
                                       << "\\$1,275.75";
        QTest::newRow("Customers") << "mnuCustomerReport"
                                   << "Customers by Order Date"
                                   << "3/20/2005 +1007 +Mary Jones +1,234.00"
                                   << "\\$1,387.75 Total Amount";
        QTest::newRow("Receivables") << "mnuUnpaidOrders"
                                     << "Accounts Receivable"
                                     << "3/1/2005 +40 +1002 +INV-9 +Mary Jones +26.50"
                                     << "Total for 1 Unpaid Order +\\$26.50";
    }
    void eachReportExportsItsPdf() {
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(QString, row);
        QFETCH(QString, total);
        program_->window->runCommand(command);
        QTemporaryDir folder;
        const QString path = folder.filePath("report.pdf");
        QVERIFY(shown<ReportWindow>()->exportPdf(path).succeeded());
        const QString text = pdfText(path);
        QVERIFY2(text.contains(title), qPrintable(text));
        QVERIFY2(QRegularExpression(row).match(text).hasMatch(), qPrintable(text));
        QVERIFY2(QRegularExpression(total).match(text).hasMatch(), qPrintable(text));
    }

    // With no printer, a report's PDF is on the paper of the reader's country, titled as the
    // report is.
    void aPdfGoesOnTheReadersPaper_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("paper");
        QTest::newRow("United States")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "(letter)";
        QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << "(A4)";
    }
    void aPdfGoesOnTheReadersPaper() {
        QFETCH(QLocale, locale);
        QFETCH(QString, paper);
        QLocale::setDefault(locale);
        // The scope guard restores US English even when a check returns early.
        const auto restore = qScopeGuard(
            [] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
        // A null printer means no printer, so the PDF takes the locale's paper: letter for the
        // United States and A4 for Germany.
        state().openPrinter = [](const QString&) { return std::unique_ptr<QPrinter>(); };
        program_->window->runCommand("mnuSalesByYear");
        QTemporaryDir folder;
        const QString path = folder.filePath("report.pdf");
        QVERIFY(shown<ReportWindow>()->exportPdf(path).succeeded());
        QVERIFY2(pdfInfo(path, "Page size").endsWith(paper),
                 qPrintable(pdfInfo(path, "Page size")));
        QCOMPARE(pdfInfo(path, "Title"), QStringLiteral("Sales by Year"));
    }

private:
    // The sales defaults run from 1 January of today's year to today, 10 April 2005.
    ReportCriteria salesCriteriaDefaultsForToday() {
        ReportCriteria criteria;
        criteria.startDate = QDate(2005, 1, 1);
        criteria.endDate = QDate(2005, 4, 10);
        return criteria;
    }
};

OVRA_TEST(OrderReportWindowsTest)
#include "OrderReportWindowsTest.moc"
