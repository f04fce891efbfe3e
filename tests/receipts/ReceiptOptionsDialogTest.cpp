/*
 * Drives the receipt options dialog through the AppState's runDialog hook. run() installs a hook
 * that keeps the options dialog as dialog_ and passes any graphics-folder dialog to a second
 * callback, then constructs ReceiptOptionsDialog and runs it through that hook. Each test sets
 * options in memory and often saves them with OptionsStore, so the dialog finds them in the
 * database. Inside the drive callback it clicks controls by objectName, then checks both the
 * in-memory OptionValues and the stored NumberOptions and StringOptions rows. init() builds a new
 * database and graphics folder for every test, so no test sees another's saved options.
 */
#include "receipts/ui/ReceiptOptionsDialog.h"

#include "DataFolderFixture.h"
#include "ListClicks.h"
#include "SignedInState.h"
#include "TestPictures.h"
#include "TestRegistry.h"
#include "core/OptionsStore.h"
#include "receipts/ui/PicturePreview.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <map>

using namespace ovra;
using namespace ovra::test;

// The show-on-receipts dialog on a signed-in company whose graphics folder holds "wide.png"
// (40 x 20 pixels at 96 dpi: 600 x 300 twips, blue) and "broken.png" (not a picture).
class ReceiptOptionsDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;
    // The dialog being driven, by objectName: the options dialog and the graphics folder dialog
    // it opens.
    std::map<QString, std::function<void(QDialog&)>> drivers_;
    QDialog* dialog_ = nullptr;

    AppState& state() { return user_->state; }
    OptionValues& options() { return state().options; }
    // Looks a control up in the options dialog by objectName. dialog_ is set only once the hook
    // has the dialog, so lookups belong inside a drive callback.
    template <typename Control> Control* find(const QString& name) const {
        return dialog_->findChild<Control*>(name);
    }
    void click(const QString& name) { find<QAbstractButton>(name)->click(); }
    // Reads one stored option straight from the company database by table and option number, so
    // checks see what was written and not just the in-memory values.
    QVariant stored(const char* table, int number) {
        return user_->company().scalar(
            QStringLiteral("SELECT Option FROM %1 WHERE OptionNumber = ?").arg(table), {number});
    }
    // Opens the dialog and drives it; the graphics folder dialog, when opened, by selectGraphic.
    void run(const std::function<void()>& drive,
             const std::function<void(QDialog&)>& selectGraphic = {}) {
        // The hook replaces runDialog for the whole test, so the options dialog and the folder
        // dialog it opens both arrive here.
        state().runDialog = [this, drive, selectGraphic](QDialog& dialog) {
            // The folder dialog goes to selectGraphic while dialog_ still points at the options
            // dialog, so drive can keep using find after it closes.
            if (dialog.objectName() == QLatin1String("frmSelectGraphics")) {
                dialog.show();
                selectGraphic(dialog);
                return dialog.result();
            }
            dialog_ = &dialog;
            dialog.show();
            // Each drive ends by clicking OK or Cancel, which sets the result returned here.
            drive();
            return dialog.result();
        };
        ReceiptOptionsDialog dialog(state(), nullptr);
        state().runDialog(dialog);
    }
    QLabel* label(const QString& name) const { return find<QLabel>(name); }
    // The placement buttons that are checked, by index.
    QList<int> checkedPlacements(const QString& name, int count) const {
        QList<int> checked;
        for (int index = 0; index < count; ++index) {
            // Placement buttons are named prefix_index, for example optTopOfPagePlacement_2.
            if (find<QRadioButton>(name + "_" + QString::number(index))->isChecked()) {
                checked << index;
            }
        }
        return checked;
    }

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        user_ = std::make_unique<SignedInState>(*fixture_);
        state().paths.installPath = fixture_->root();
        // The path ends with a slash because file names are appended to it directly.
        state().paths.graphicsPath = fixture_->root() + "Graphics/";
        QDir().mkpath(state().paths.graphicsPath);
        // At 1440 twips per inch, 96 dpi is 15 twips per pixel, so 40 x 20 pixels are 600 x 300
        // twips; the preview rows below are derived from that size.
        QVERIFY(writePicture(state().paths.graphicsPath + "wide.png", PictureFormat::Png, {40, 20},
                             96, Qt::blue));
        // A picture file name with text inside, for the load-error row.
        QVERIFY(writeText(state().paths.graphicsPath + "broken.png", "no picture"));
    }

    void okStoresTheSwitchesAndTheGraphics() {
        options().isReceiptCompanyAddressShown = true;
        options().isPackingListItemNumberShown = false;
        // The options are saved first, one stored row is then changed directly in the database,
        // and one switch is changed only in memory afterwards.
        OptionsStore(state()).saveNumberOptions();
        // Another user's stored change is read; this program's change not saved yet is kept.
        user_->company().exec(
            QStringLiteral("UPDATE NumberOptions SET Option = 0 WHERE OptionNumber = 21"));
        options().isReceiptOrderDateShown = false;
        run([this] {
            // These two checks cover both sources: the change read from the database and the
            // unsaved in-memory change that is kept.
            QVERIFY(!find<QCheckBox>("chkCompanyPhoneNumber")->isChecked());
            QVERIFY(!find<QCheckBox>("chkOrderDate")->isChecked());
            QCOMPARE(dialog_->objectName(), QStringLiteral("frmReceiptStuff"));
            QCOMPARE(dialog_->windowTitle(),
                     QStringLiteral("Show on Receipts, Invoices and Packing Lists"));
            QVERIFY(find<QCheckBox>("chkCompanyAddress")->isChecked());
            QVERIFY(!find<QCheckBox>("chkPLItemNumber")->isChecked());
            // Select buttons follow their show switch; the next-to-company one becomes enabled
            // once its box is clicked.
            QVERIFY(!find<QPushButton>("cmdSelectGraphicTopOfPage")->isEnabled());
            QVERIFY(find<QPushButton>("cmdOK")->isDefault());
            click("chkCompanyAddress");
            click("chkPLItemNumber");
            click("chkShowGraphicNextToCompany");
            QVERIFY(find<QPushButton>("cmdSelectGraphicNextToCompany")->isEnabled());
            click("optNextToCompanyPlacement_1");
            click("cmdOK");
        });
        QVERIFY(!state().keys.isDialogCancelled);
        QVERIFY(!options().isReceiptCompanyAddressShown);
        QVERIFY(options().isPackingListItemNumberShown);
        QVERIFY(options().isNextToCompanyGraphicShown);
        QCOMPARE(options().nextToCompanyGraphicPlacement, 1);
        // Stored rows are read back to show that OK wrote to the database. Row 61, which the
        // cancel test pairs with the next-to-company placement, holds the 1 clicked above.
        QCOMPARE(stored("NumberOptions", 20).toInt(), 0);
        QCOMPARE(stored("NumberOptions", 632).toInt(), -1);
        QCOMPARE(stored("NumberOptions", 59).toInt(), -1);
        QCOMPARE(stored("NumberOptions", 61).toInt(), 1);
    }

    // Every graphic setting and switch changed, a file chosen, then Cancel.
    void cancelLeavesEveryOptionAsItWas() {
        // A full copy of the options, to compare field by field after Cancel.
        const OptionValues before = options();
        run(
            [this] {
                click("chkCompanyAddress");
                click("chkShowGraphicTopOfPage");
                click("optTopOfPagePlacement_0");
                click("chkShowGraphicNextToCompany");
                click("optNextToCompanyPlacement_1");
                // Choosing a file in the folder dialog shows the preview at once, before OK or
                // Cancel.
                click("cmdSelectGraphicTopOfPage");
                QVERIFY(label("imgTopOfPage")->isVisible());
                click("cmdCancel");
            },
            [](QDialog& select) {
                QListWidget* list = select.findChild<QListWidget*>("lstGraphics");
                // The row is found by its exact text, then clicked.
                clickRow(list, list->row(list->findItems("wide.png", Qt::MatchExactly).value(0)));
                select.findChild<QPushButton*>("cmdOK")->click();
            });
        // After Cancel the flag is set, and neither the in-memory options nor stored rows 60 and
        // 61 change, although a file was chosen and switches and placements were clicked.
        QVERIFY(state().keys.isDialogCancelled);
        QCOMPARE(options().isReceiptCompanyAddressShown, before.isReceiptCompanyAddressShown);
        QCOMPARE(options().isTopOfPageGraphicShown, before.isTopOfPageGraphicShown);
        QCOMPARE(options().topOfPageGraphicPlacement, before.topOfPageGraphicPlacement);
        QCOMPARE(options().topOfPageGraphicFile, before.topOfPageGraphicFile);
        QCOMPARE(options().isNextToCompanyGraphicShown, before.isNextToCompanyGraphicShown);
        QCOMPARE(options().nextToCompanyGraphicPlacement, before.nextToCompanyGraphicPlacement);
        QCOMPARE(stored("NumberOptions", 60).toInt(), before.topOfPageGraphicPlacement);
        QCOMPARE(stored("NumberOptions", 61).toInt(), before.nextToCompanyGraphicPlacement);
    }

    void previewsFollowTheFileAndThePlacement_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("isShown");
        QTest::addColumn<QString>("placement");
        // 600 x 300 scaled to the frame height of 735 is a factor of 2.45, so 600 x 2.45 = 1470
        // wide. The frame starts at 2040, 300, so a left placement sits right there.
        QTest::addColumn<QRect>("picture");   // twips in the frame; empty: none shown
        QTest::addColumn<QString>("message"); // empty: none shown
        // 600 x 300 fitted into 3570 x 735 is enlarged to 1470 x 735.
        QTest::newRow("left") << "wide.png" << true << "optTopOfPagePlacement_0"
                              << QRect(2040, 300, 1470, 735) << QString();
        // Right-aligned in the 3570-wide frame: 2040 + 3570 - 1470 = 4140.
        QTest::newRow("right") << "wide.png" << true << "optTopOfPagePlacement_1"
                               << QRect(4140, 300, 1470, 735) << QString();
        // Centred: 2040 + (3570 - 1470) / 2 = 3090.
        QTest::newRow("centre") << "wide.png" << true << "optTopOfPagePlacement_2"
                                << QRect(3090, 300, 1470, 735) << QString();
        // With a file but the switch off, neither the picture nor a message shows.
        QTest::newRow("switched off")
            << "wide.png" << false << "optTopOfPagePlacement_0" << QRect() << QString();
        // With no file, the message shows even though the switch is off.
        QTest::newRow("no file, switched off")
            << QString() << false << "optTopOfPagePlacement_1" << QRect() << "No Graphic Selected";
        QTest::newRow("not a picture") << "broken.png" << true << "optTopOfPagePlacement_0"
                                       << QRect() << "Error Loading\nNot a picture.";
        // The file exists through ../Graphics/, but a name with a folder part is refused with its
        // own message.
        QTest::newRow("a folder in the name")
            << "../Graphics/wide.png" << true << "optTopOfPagePlacement_0" << QRect()
            << "Error Loading\nNot a file of the graphics folder.";
        // The logo fitted into 1785 x 735: 1470 x 735, centred in its half.
        QTest::newRow("logo left") << "wide.png" << true << "optNextToCompanyPlacement_0"
                                   << QRect(2198, 300, 1470, 735) << QString();
        // Each logo placement takes one half of the frame, 1785 wide. Left: 2040 + (1785 - 1470) /
        // 2 = 2197.5, given as 2198. Right: 2040 + 1785 + 157.5 = 3982.5, given as 3983.
        QTest::newRow("logo right") << "wide.png" << true << "optNextToCompanyPlacement_1"
                                    << QRect(3983, 300, 1470, 735) << QString();
    }

    // A placement clicked, whatever the switch: the top-of-page preview redraws even while off,
    // the one next to the company only while on.
    void previewsFollowTheFileAndThePlacement() {
        QFETCH(QString, file);
        QFETCH(bool, isShown);
        QFETCH(QString, placement);
        QFETCH(QRect, picture);
        QFETCH(QString, message);
        // The placement's name tells which graphic the row concerns and picks the matching file,
        // switch and labels.
        const bool isTop = placement.startsWith("optTop");
        (isTop ? options().topOfPageGraphicFile : options().nextToCompanyGraphicFile) = file;
        (isTop ? options().isTopOfPageGraphicShown : options().isNextToCompanyGraphicShown) =
            isShown;
        OptionsStore store(state());
        // Number and string options are both saved, so the dialog finds the switch and the file
        // name in the database when it opens.
        store.saveNumberOptions();
        store.saveStringOptions();
        const QString image = isTop ? "imgTopOfPage" : "imgNextToCompany";
        const QString messageLabel =
            isTop ? "lblGraphicTopOfPageMessage" : "lblGraphicNextToCompanyMessage";
        run([&] {
            click(placement);
            QCOMPARE(label(image)->isVisible(), !picture.isEmpty());
            if (!picture.isEmpty()) {
                // Label geometry is relative to the preview frame, so the frame's origin of 2040,
                // 300 twips is taken off before converting to pixels.
                QCOMPARE(label(image)->geometry(), pixelsOfTwips(picture.translated(-2040, -300)));
                // A blue top-left pixel shows the label draws the picture read from the file.
                QCOMPARE(label(image)->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
            }
            QCOMPARE(label(messageLabel)->isVisible(), !message.isEmpty());
            if (!message.isEmpty()) {
                // Only the start is compared, so the text may go on after the expected message.
                QVERIFY2(label(messageLabel)->text().startsWith(message),
                         qPrintable(label(messageLabel)->text()));
            }
            // No busy state may be left behind, including after a failed load.
            QVERIFY(!state().isBusy());
            click("cmdCancel");
        });
    }

    void noGraphicEmptiesTheNameAndKeepsTheSwitch() {
        options().nextToCompanyGraphicFile = "wide.png";
        options().isNextToCompanyGraphicShown = true;
        OptionsStore store(state());
        store.saveNumberOptions();
        store.saveStringOptions();
        QString offered;
        run(
            [this] {
                // The preview shows at first because the saved file exists and the switch is on.
                QVERIFY(label("imgNextToCompany")->isVisible());
                click("cmdSelectGraphicNextToCompany");
                // After No Graphic and OK in the folder dialog, the preview hides and the message
                // shows, while the switch stays on.
                QVERIFY(!label("imgNextToCompany")->isVisible());
                QCOMPARE(label("lblGraphicNextToCompanyMessage")->text(),
                         QStringLiteral("No Graphic Selected"));
                QVERIFY(find<QCheckBox>("chkShowGraphicNextToCompany")->isChecked());
                click("cmdOK");
            },
            [&offered](QDialog& select) {
                // The folder dialog is expected to open with the current file already selected.
                offered = select.findChild<QListWidget*>("lstGraphics")->currentItem()->text();
                select.findChild<QPushButton*>("cmdNoGraphic")->click();
                select.findChild<QPushButton*>("cmdOK")->click();
            });
        QCOMPARE(offered, QStringLiteral("wide.png"));
        // On OK the file name is cleared both in memory and in StringOptions row 51, with the
        // switch still set.
        QCOMPARE(options().nextToCompanyGraphicFile, QString());
        QVERIFY(options().isNextToCompanyGraphicShown);
        QCOMPARE(stored("StringOptions", 51).toString(), QString());
    }

    void aStoredPlacementWithoutAButtonIsKept() {
        // There are top buttons 0 to 2 and next-to-company buttons 0 to 1, so 7 and 2 match no
        // button.
        options().topOfPageGraphicPlacement = 7;
        options().nextToCompanyGraphicPlacement = 2;
        OptionsStore(state()).saveNumberOptions();
        run([this] {
            QCOMPARE(checkedPlacements("optTopOfPagePlacement", 3), QList<int>());
            QCOMPARE(checkedPlacements("optNextToCompanyPlacement", 2), QList<int>());
            click("cmdOK");
        });
        // OK without touching the placements keeps both values rather than replacing them with a
        // button's index.
        QCOMPARE(options().topOfPageGraphicPlacement, 7);
        QCOMPARE(options().nextToCompanyGraphicPlacement, 2);
    }
};

OVRA_TEST(ReceiptOptionsDialogTest)
#include "ReceiptOptionsDialogTest.moc"
