/*
 * Checks the quick-button helpers that work on OptionValues: fitting a typed caption to the seven
 * characters that are stored, and freeing buttons by zeroing their item number. fittedQuickCaption
 * only returns a value, while the other helpers change the options they are given in place.
 */
#include "orders/QuickButtons.h"

#include "TestRegistry.h"
#include "core/OptionValues.h"

#include <QTest>

using namespace ovra;

class QuickButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void captionsAreFittedToSevenAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Short captions are padded with blanks on the right to seven characters; blanks typed at
        // either end count as characters and are not trimmed.
        QTest::newRow("short") << "Mug"
                               << "Mug    ";
        QTest::newRow("trailing blank kept") << "Mug "
                                             << "Mug    ";
        QTest::newRow("leading blank kept") << " Mug"
                                            << " Mug   ";
        QTest::newRow("seven") << "Mug-Tea"
                               << "Mug-Tea";
        // Longer text is cut after its seventh character.
        QTest::newRow("longer cut") << "Mugs and jugs"
                                    << "Mugs an";
    }
    void captionsAreFittedToSevenAsTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(fittedQuickCaption(typed), stored);
    }

    void freeCaptionsLoseTheirItems() {
        OptionValues options;
        setQuickButton(options, 1, 501, QStringLiteral("Mug"));
        setQuickButton(options, 2, 502, QStringLiteral("Jug"));
        options.quickItemCaptions[2] = QLatin1String(kFreeQuickCaption);
        // Only the button whose caption was set to the free caption loses its item; button 1 keeps
        // 501.
        freeUncaptionedQuickButtons(options);
        QCOMPARE(options.quickItemNumbers[1], 501);
        QCOMPARE(options.quickItemNumbers[2], 0);
        // freeQuickButton clears both the item and the caption, which becomes seven dashes.
        freeQuickButton(options, 1);
        QCOMPARE(options.quickItemNumbers[1], 0);
        QCOMPARE(options.quickItemCaptions[1], QStringLiteral("-------"));
    }
};

OVRA_TEST(QuickButtonsTest)
#include "QuickButtonsTest.moc"
