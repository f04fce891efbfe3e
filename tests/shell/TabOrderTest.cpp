/*
 * Checks, for each window opened on the sample company, that Tab visits its controls in an
 * expected order starting from the control that has the focus when it opens. Each data row gives a
 * menu command, the clicks to make, the window to walk and the expected names. The test hands
 * these to walkWindow together with a callback that records, through tabbedThrough, the names Tab
 * reaches in the shown window. tabbedThrough names each focused widget with nameOf, which climbs
 * to the nearest named ancestor. The program is started and shown once in initTestCase, so every
 * row runs on the same program until cleanupTestCase stops it.
 */
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "WindowWalk.h"
#include "platform/ui/NamedWidget.h"

#include <QTest>

using namespace ovra;
using namespace ovra::test;

namespace {

// The names of a control array's members, first to last.
QStringList indexedNames(const QString& stem, int count) {
    // Builds the list from indexedName for indices 0 to count - 1 in order; for example, count 10
    // gives ten names for indices 0 through 9, and count 0 gives an empty list.
    QStringList names;
    for (int index = 0; index < count; ++index) {
        names << indexedName(stem, index);
    }
    return names;
}

// The name a user's eye gives the focused control: a box inside a named control (the editor of
// an editable list) counts as that control.
QString nameOf(const QWidget* control) {
    // Unnamed widgets are climbed past, so an unnamed line editor inside a named list reports the
    // list's name.
    while (control && control->objectName().isEmpty()) {
        control = control->parentWidget();
    }
    // Gives an empty string for a null widget, or when no widget up the chain has a name.
    return control ? control->objectName() : QString();
}

// The controls Tab reaches, from the one that has the focus, pressing Tab until the focus comes
// back to it or leaves the window (a child window's frame takes it between rounds).
QStringList tabbedThrough(const QWidget& window) {
    QStringList names;
    // The walk starts from the window's current focus widget; if there is none, the loop never
    // runs and the list is empty.
    QWidget* first = window.focusWidget();
    QWidget* at = first;
    // The cap of 100 names ends a walk whose focus cycles among controls that never include the
    // first, which would otherwise loop forever; a null focus also ends it here.
    while (at && names.size() < 100) {
        // The name is recorded before Tab is pressed, so the list begins with the starting
        // control, and a return to that control is not added a second time.
        names << nameOf(at);
        QWidget* before = at;
        // The key goes straight to the focused widget, so the walk does not depend on which window
        // the system treats as active.
        QTest::keyClick(at, Qt::Key_Tab);
        at = window.focusWidget();
        // Ends on a full round, when the focus is back on the first control, or when Tab leaves
        // the focus where it was; without the second check, a control that keeps the focus would
        // fill the list to the cap with its own name.
        if (at == first || at == before) {
            break;
        }
    }
    return names;
}

} // namespace

// Each window as a user opens it on the sample company: the focus starts in the control they fill
// first, and Tab goes through the rest as they read them, the window's buttons last; controls a
// user never types into are left out.
class TabOrderTest : public SampleCompanyTest {
    Q_OBJECT
private slots:
    // Both steps must succeed before any row runs, because every row opens its windows on this one
    // running program.
    void initTestCase() {
        QVERIFY(startProgram());
        QVERIFY(showProgram());
    }
    void cleanupTestCase() { stopProgram(); }

    // Columns are the menu command, the clicks to make, the object name of the window to walk and
    // the expected names in Tab order.
    void tabFollowsTheReadingOrder_data() {
        QTest::addColumn<QString>("command");
        // Clicked in turn: in the child window the command opened, then in the walked dialog.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("order");
        // Wraps QTest::newRow so that each row below is a single call with its values in column
        // order.
        const auto row = [](const char* name, const QString& command, const QStringList& clicks,
                            const QString& window, const QStringList& order) {
            QTest::newRow(name) << command << clicks << window << order;
        };
        // This row and the next run the same command and differ only in the window they name, so
        // each expects its own order.
        row("administrator access", "mnuSecurityControl", {}, "frmPassword",
            {"txtPassword", "cmdOK", "cmdCancel"});
        // The ten worker buttons come in index order between the menu list and Close.
        row("security control", "mnuSecurityControl", {}, "frmSecurityControl",
            QStringList{"lstMenuOptions"} + indexedNames(QStringLiteral("cmdWorker"), 10) +
                QStringList{"cmdClose"});
        row("customer", "mnuOrderEntry", {"cmdAddCustomer"}, "frmUpdateCustomer",
            {"txtFirstName",       "txtLastName",        "txtCompanyName", "txtZip",
             "txtAddress1",        "txtAddress2",        "txtCity",        "cmbStates",
             "txtWorkPhone",       "txtHomePhone",       "txtCellPhone",   "txtFaxNumber",
             "txtEmail",           "chkContactByEmail",  "txtNotes",       "cmbCountries",
             "txtDiscountInteger", "txtDiscountDecimal", "cmdOK",          "cmdCancel",
             "chkWholesale",       "chkTaxExempt",       "optStatus_0"});
        row("order", "mnuOrderEntry", {"cmdChangeOrder"}, "frmOrder", {"cmdChangeShipTo",
                                                                       "lstOrderLines",
                                                                       "cmdAdd",
                                                                       "cmdChange",
                                                                       "cmdDelete",
                                                                       "chkShowItemNumber",
                                                                       "txtOrderNumber",
                                                                       "txtOrderDate",
                                                                       "cmdPlus",
                                                                       "cmdMinus",
                                                                       "optOrderType_0",
                                                                       "optPaymentType_0",
                                                                       "txtCCNumber",
                                                                       "txtVcode",
                                                                       "cmbCCExpirationMonth",
                                                                       "cmbCCExpirationYear",
                                                                       "cmdCCNotes",
                                                                       "cmdPaid",
                                                                       "cmdInvoice",
                                                                       "cmbSource",
                                                                       "cmbOrderMethod",
                                                                       "cmdTax",
                                                                       "txtTax",
                                                                       "txtShipping",
                                                                       "cmbShipped",
                                                                       "txtShipDate",
                                                                       "cmdShippingNotes",
                                                                       "cmdClose"});
        // Shared by the order-line row and the quick-buttons options row, which both expect the
        // same 20 buttons in index order.
        const QStringList quickButtons = indexedNames(QStringLiteral("cmdQuickItem"), 20);
        // Two clicks: cmdChangeOrder in the child window the command opened, then cmdChange in the
        // walked dialog, so the walk covers the order line's controls.
        row("order line", "mnuOrderEntry", {"cmdChangeOrder", "cmdChange"}, "frmOrder",
            QStringList{"txtItemNumber", "cmdFind", "txtQuantity", "chkReturn", "txtPrice",
                        "cmdDiscountItem", "cmdDiscountOrder", "cmdOK", "cmdCancel", "lstLines",
                        "lstStyles", "lstItems", "cmbSortBy"}
                << quickButtons);
        row("item added", "mnuProducts", {"cmdAddItem"}, "frmUpdateItem",
            {"txtItemNumber",  "chkTaxable",         "txtRetailPrice", "txtWholesalePrice",
             "optStatus_0",    "lstColors",          "cmdAddColor",    "cmdChangeColor",
             "cmdDeleteColor", "lstSizes",           "cmdAddSize",     "cmdChangeSize",
             "cmdDeleteSize",  "cmdOrderSizes",      "lstItems",       "cmdUpdate",
             "cmdDeleteItem",  "cmdDeleteInventory", "cmdInventory",   "cmdCancel"});
        row("item changed", "mnuProducts", {"cmdChangeItem"}, "frmUpdateItem",
            {"txtItemNumber", "chkTaxable", "txtRetailPrice", "txtWholesalePrice", "optStatus_0",
             "lstColors", "cmdAddColor", "cmdChangeColor", "cmdDeleteColor", "lstSizes",
             "cmdAddSize", "cmdChangeSize", "cmdDeleteSize", "cmdOrderSizes", "cmdUpdate",
             "cmdCancel"});
        row("style", "mnuProducts", {"cmdAddStyle"}, "frmLineStyle",
            {"txtDescription", "optStatus_0", "cmdUpdate", "cmdCancel", "lstLines"});
        row("transaction", "mnuAccountTransactions", {"cmdAdd"}, "frmUpdateTransaction",
            {"lstAccounts", "txtDate", "cmdPrevious", "cmdNext", "txtAmount", "cmbPayee",
             "cmdAddPayee", "cmdChangePayee", "cmdDeletePayee", "chkInactive", "txtNotes", "cmdOK",
             "cmdCancel"});
        row("account", "mnuAccounts", {"cmdAdd"}, "frmUpdateAccount",
            {"txtAccountName", "chkSubAccountOf", "txtNotes", "optStatus_0", "cmdOK", "cmdCancel"});
        row("company", "mnuChangeCompany", {}, "frmCompany",
            {"txtCompanyName", "txtZip", "txtFirstName", "txtLastName", "txtAddress1",
             "txtAddress2", "txtCity", "cmbStates", "txtPhoneNumber", "txtFaxNumber", "txtEmail",
             "txtWebSite", "txtNotes", "cmbCountries", "cmdOK", "cmdCancel"});
        // The second click moves the focus from Close, where a click on the tab leaves it, to
        // cmbStates, so the walk starts on the page's first field.
        row("options, tax and shipping", "mnuOptions", {"lblTab_1", "cmbStates"}, "frmOptions",
            {"cmbStates",
             "txtStateTaxInteger",
             "txtStateTaxDecimal",
             "cmbProvinces",
             "txtProvinceTaxInteger",
             "txtProvinceTaxDecimal",
             "cmbShippingChargeMethod",
             "txtM1OrderTotal_0",
             "txtM1ShippingCharge_0",
             "txtM1OrderTotal_1",
             "txtM1ShippingCharge_1",
             "txtM1OrderTotal_2",
             "txtM1ShippingCharge_2",
             "txtM1OrderTotal_3",
             "txtM1ShippingCharge_3",
             "txtM1OrderTotal_4",
             "txtM1ShippingCharge_4",
             "txtM1OrderTotal_5",
             "txtM1ShippingCharge_5",
             "txtM1OrderTotal_6",
             "txtM1ShippingCharge_6",
             "cmbShipped",
             "cmdClose"});
        // As with tax and shipping, the click on txtReportZoom sets where the walk starts, and the
        // expected list begins there.
        row("options, reports", "mnuOptions", {"lblTab_3", "txtReportZoom"}, "frmOptions",
            {"txtReportZoom", "chkSelectBeforeReports", "optGrossSalesSource_0",
             "optGrossSalesSource_1", "cmbGrossSalesDateType", "txtReceiptTitle", "txtInvoiceTitle",
             "txtPackingListTitle", "txtReceiptPaidLine", "txtInvoiceTerms", "txtReceiptThankYou",
             "txtReceiptFinePrint", "chkReceiptFinePrint", "chkInvoiceFinePrint",
             "chkPrintMultipleReceipts", "txtMaxReceiptPrint", "cmdShow", "cmdClose"});
        // A click on a page's tab leaves the focus on Close, where these two walks start: the
        // options are buttons a click would change, and a quick button opens its dialog.
        row("options, order entry", "mnuOptions", {"lblTab_0"}, "frmOptions",
            {"cmdClose", "optPaymentType_0", "optPaymentType_1", "chkPaid", "cmbSource",
             "cmbOrderMethod", "cmbCountries", "cmbCustomerSort", "chkListAllCustomers",
             "chkChangeOrderNumber", "chkChangeCustomerNumber", "chkShowWebMap",
             "optAssignCustomerNumber_0", "optAssignCustomerNumber_1"});
        // With no second click, the walk starts on Close and then passes through every quick
        // button.
        row("options, quick buttons", "mnuOptions", {"lblTab_2"}, "frmOptions",
            QStringList{"cmdClose"} + quickButtons);
        // The click on cmbDays makes it the start of the walk, ahead of the other general options.
        row("options, general", "mnuOptions", {"lblTab_4", "cmbDays"}, "frmOptions",
            {"cmbDays", "cmbCurrency", "txtLineTitle", "txtStyleTitle", "txtColorTitle",
             "txtSizeTitle", "cmdButtonColor", "cmdSelectColor", "cmdClose"});
        row("contacts", "mnuContacts", {}, "frmContact",
            {"lstContacts", "cmdAdd", "cmdChange", "cmdDelete", "cmdEmail", "txtNotes",
             "cmdClose"});
        row("reminders", "mnuReminders", {}, "frmReminder",
            {"lstReminders", "cmdAdd", "cmdChange", "cmdDelete", "txtNotes", "optShowReminders_0",
             "optShowReminders_1", "cmdClose"});
    }
    // One slot call per data row; each row opens and walks its window on the shared program.
    void tabFollowsTheReadingOrder() {
        QFETCH(QString, command);
        QFETCH(QStringList, clicks);
        QFETCH(QString, window);
        QFETCH(QStringList, order);
        QStringList walked;
        // The check fails if walkWindow reports failure; walked is filled only when the callback
        // is called with the shown window.
        QVERIFY(walkWindow(*program_, command, clicks, window,
                           [&](QWidget& shown) { walked = tabbedThrough(shown); }));
        // Joined strings are compared so that a mismatch prints both full orders in the failure
        // message, not just a count or a first difference.
        QCOMPARE(walked.join(QStringLiteral(", ")), order.join(QStringLiteral(", ")));
    }
};

OVRA_TEST(TabOrderTest)
#include "TabOrderTest.moc"
