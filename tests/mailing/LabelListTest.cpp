/*
 * Exercises LabelList, an editable sequence of label entries in which each label is up to four
 * slot-numbered lines followed by a separator entry. Edits address a label found with labelAt from
 * any line index and return the entry index to select afterwards, or -1 when nothing is left.
 * acceptLabelEdit checks the four edit boxes before change, and labelCountCaption words the count.
 * labelRowsOf turns entries into numbered rows, or reports a line over the length limit.
 */
#include "mailing/LabelList.h"

#include "TestRegistry.h"
#include "mailing/LabelRows.h"

#include <QTest>

using namespace ovra;

namespace {

// Three labels: Ann (name, street, city), Bob (name, city), Cy (name, two streets, city).
LabelList threeLabels() {
    // Entry indices are Ann 0–3, Bob 4–6 and Cy 7–11, with separators at 3, 6 and 11; the tests
    // below select by these indices.
    LabelList list;
    list.append({{"Ann", 1},
                 {"1 Elm St", 2},
                 {"Troy, NY  12180", 4},
                 {" ", 0},
                 {"Bob", 1},
                 {"Cody, WY  82414", 4},
                 {" ", 0},
                 {"Cy Ltd", 1},
                 {"Attn: Cy Lee", 2},
                 {"9 Oak Rd", 3},
                 {"Erie, PA  16501", 4},
                 {" ", 0}},
                -1);
    return list;
}

QStringList firstLines(const LabelList& list) {
    QStringList lines;
    for (const LabelEntry& entry : list.entries()) {
        if (entry.slot == kFirstLineSlot) {
            lines << entry.text;
        }
    }
    return lines;
}

QString selectedText(const LabelList& list, int selected) {
    // -1 means nothing is selected, and it maps to an empty string instead of indexing the
    // entries.
    return selected < 0 ? QString() : list.entries()[std::size_t(selected)].text;
}

} // namespace

class LabelListTest : public QObject {
    Q_OBJECT
private slots:
    void aSeparatorOrNothingSelectedIsNoLabel() {
        const LabelList list = threeLabels();
        QVERIFY(!list.labelAt(-1));
        // Index 3 is Ann's separator, so it belongs to no label.
        QVERIFY(!list.labelAt(3));
        const auto label = list.labelAt(9);
        QVERIFY(label);
        // Index 9 is Cy's street line; the label starts at 7 and has four lines, not counting the
        // separator.
        QCOMPARE(label->first, 7);
        QCOMPARE(label->lineCount, 4);
        QCOMPARE(list.linesOf(*label),
                 (LabelLines{"Cy Ltd", "Attn: Cy Lee", "9 Oak Rd", "Erie, PA  16501"}));
    }

    void insertsABlankLabel_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("labels");
        // Nothing selected and index 0 both put the blank first. Selecting a label's line inserts
        // before that label, while selecting its separator inserts after it.
        QTest::newRow("nothing selected")
            << -1 << QStringList{"[Blank Label]", "Ann", "Bob", "Cy Ltd"};
        QTest::newRow("first entry") << 0 << QStringList{"[Blank Label]", "Ann", "Bob", "Cy Ltd"};
        QTest::newRow("a line of the second label")
            << 5 << QStringList{"Ann", "[Blank Label]", "Bob", "Cy Ltd"};
        QTest::newRow("the second label's separator")
            << 6 << QStringList{"Ann", "Bob", "[Blank Label]", "Cy Ltd"};
        QTest::newRow("the third label's separator")
            << 11 << QStringList{"Ann", "Bob", "Cy Ltd", "[Blank Label]"};
    }
    void insertsABlankLabel() {
        QFETCH(int, selected);
        QFETCH(QStringList, labels);
        LabelList list = threeLabels();
        // The returned index points at the blank's text, and the very next entry must be its
        // separator.
        const int now = list.insertBlank(selected);
        QCOMPARE(firstLines(list), labels);
        QCOMPARE(selectedText(list, now), kBlankLabelText);
        QCOMPARE(list.entries()[std::size_t(now) + 1], (LabelEntry{" ", kSeparatorSlot}));
        QCOMPARE(list.labelCount(), 4);
    }

    void duplicatesALabelAboveItself() {
        LabelList list = threeLabels();
        // Index 5 is Bob's city line. The copy goes in above at Bob's old start, 4, so the copy's
        // city line and separator sit at 5 and 6.
        const int now = list.duplicate(*list.labelAt(5));
        QCOMPARE(firstLines(list), (QStringList{"Ann", "Bob", "Bob", "Cy Ltd"}));
        QCOMPARE(now, 4);
        QCOMPARE(list.entries()[5].text, QStringLiteral("Cody, WY  82414"));
        QCOMPARE(list.entries()[6].slot, kSeparatorSlot);
        // The plural caption starts with a space while the singular one does not, as a later test
        // checks.
        QCOMPARE(labelCountCaption(list.labelCount()), QStringLiteral(" 4 Labels"));
    }

    void removesALabelAndSelectsItsNeighbour_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("selectedAfter");
        // Removing the middle label selects the one after it, and removing the last label selects
        // the one before it.
        QTest::newRow("middle") << 4 << QStringList{"Ann", "Cy Ltd"} << "Cy Ltd";
        QTest::newRow("last") << 10 << QStringList{"Ann", "Bob"} << "Bob";
    }
    void removesALabelAndSelectsItsNeighbour() {
        QFETCH(int, selected);
        QFETCH(QStringList, labels);
        QFETCH(QString, selectedAfter);
        LabelList list = threeLabels();
        const int now = list.remove(*list.labelAt(selected));
        QCOMPARE(firstLines(list), labels);
        QCOMPARE(selectedText(list, now), selectedAfter);
    }

    // A reader beside the window may hold the entries while the user goes on editing: each edit
    // changes the list's own entries, and the reader keeps the entries as it took them.
    void aReaderKeepsTheEntriesItTook() {
        LabelList list = threeLabels();
        // The snapshot must survive every kind of edit, and a clear, unchanged.
        const auto taken = list.sharedEntries();
        list.duplicate(*list.labelAt(0));
        list.remove(*list.labelAt(8));
        list.insertBlank(0);
        list.change(*list.labelAt(0), {"Dee", "", "", ""});
        list.append({{"Eve", 1}, {" ", 0}}, 0);
        // Duplicating Ann gives Ann, Ann, Bob, Cy, which makes index 8 Bob's first line, so Bob is
        // removed. The blank then goes first and is changed to Dee, and Eve is appended.
        QCOMPARE(firstLines(list), (QStringList{"Dee", "Ann", "Ann", "Cy Ltd", "Eve"}));
        QStringList takenFirstLines;
        for (const LabelEntry& entry : *taken) {
            if (entry.slot == kFirstLineSlot) {
                takenFirstLines << entry.text;
            }
        }
        QCOMPARE(takenFirstLines, (QStringList{"Ann", "Bob", "Cy Ltd"}));

        const auto takenAgain = list.sharedEntries();
        list.clear();
        QCOMPARE(list.size(), 0);
        // The second snapshot holds the list as it stood before clear: Dee 2 entries, each Ann 4,
        // Cy 5 and Eve 2, 17 in all.
        QCOMPARE(takenAgain->size(), std::size_t(17));
    }

    void removingTheOnlyLabelEmptiesTheList() {
        LabelList list;
        list.insertBlank(-1);
        // Removing the sole label returns -1, since nothing is left to select.
        QCOMPARE(list.remove(*list.labelAt(0)), -1);
        QCOMPARE(list.size(), 0);
        QCOMPARE(labelCountCaption(list.labelCount()), QStringLiteral(" 0 Labels"));
        QCOMPARE(labelCountCaption(1), QStringLiteral("1 Label"));
    }

    void changeReplacesTheLinesOfALabel_data() {
        QTest::addColumn<LabelLines>("boxes");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("lineSlots");
        // acceptLabelEdit trims each box and drops empty ones, but each kept line keeps the slot
        // of its box, so the city stays in slot 4.
        QTest::newRow("street lines emptied")
            << LabelLines{" Cy Ltd ", "", "", "Erie, PA  16501"}
            << QStringList{"Cy Ltd", "Erie, PA  16501"} << QList<int>{1, 4};
        QTest::newRow("a name only")
            << LabelLines{"Cy", "", "", ""} << QStringList{"Cy"} << QList<int>{1};
        // Boxes that are all blank become the blank label text in slot 1.
        QTest::newRow("every box blank")
            << LabelLines{" ", "", "  ", ""} << QStringList{"[Blank Label]"} << QList<int>{1};
    }
    void changeReplacesTheLinesOfALabel() {
        QFETCH(LabelLines, boxes);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, lineSlots);
        LabelList list = threeLabels();
        const std::optional<LabelLines> edited = acceptLabelEdit(boxes);
        QVERIFY(edited);
        // Index 8 lies inside Cy's label. change returns the label's first index, 7, and the label
        // count stays 3.
        const int now = list.change(*list.labelAt(8), *edited);
        QCOMPARE(now, 7);
        QCOMPARE(list.labelCount(), 3);
        QStringList changedTexts;
        QList<int> changedSlots;
        // Walks from the label's start up to its separator to collect the new lines and slots.
        for (int i = 7; list.entries()[std::size_t(i)].slot != kSeparatorSlot; ++i) {
            changedTexts << list.entries()[std::size_t(i)].text;
            changedSlots << list.entries()[std::size_t(i)].slot;
        }
        QCOMPARE(changedTexts, texts);
        QCOMPARE(changedSlots, lineSlots);
    }

    // A label whose first box is blank after trimming is refused, even with an address below it.
    void anAddressWithoutANameIsRefused() { QVERIFY(!acceptLabelEdit({"  ", "1 Elm St", "", ""})); }

    void previewRowsTrimAndLimitTheLines_data() {
        QTest::addColumn<QString>("lastLine");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("50 characters") << QString(50, QLatin1Char('x')) << true;
        QTest::newRow("51 characters") << QString(51, QLatin1Char('x')) << false;
        // The 50-character limit applies after trimming, so a leading space makes 51 raw
        // characters acceptable.
        QTest::newRow("51 before trimming") << QStringLiteral(" ") + QString(50, 'x') << true;
    }
    void previewRowsTrimAndLimitTheLines() {
        QFETCH(QString, lastLine);
        QFETCH(bool, accepted);
        LabelList list;
        list.append({{" Ann ", 1}, {lastLine, 4}, {" ", 0}}, -1);
        // The blank inserted at -1 goes first, so it becomes row 1 and Ann becomes row 2.
        list.insertBlank(-1);
        const auto rows = labelRowsOf(list.entries());
        if (!accepted) {
            const auto* tooLong = std::get_if<TooLongLabelLine>(&rows);
            QVERIFY(tooLong);
            const MessageText message = tooLongLineMessage(*tooLong);
            QCOMPARE(message.title, QStringLiteral("Address Line Too Long"));
            // The message gives the line's length and the limit of 50, then repeats the offending
            // line itself.
            QCOMPARE(message.text, QStringLiteral("Address line has 51 characters exceeding the "
                                                  "maximum of 50.\nSelect label, click Change and "
                                                  "shorten line.\n\n") +
                                       lastLine);
            return;
        }
        const auto* written = std::get_if<std::vector<LabelRow>>(&rows);
        QVERIFY(written);
        // The blank label's row holds a single space. Each row's columns follow the slots, and
        // empty slots stay empty strings.
        QCOMPARE(*written, (std::vector<LabelRow>{{1, " ", "", "", ""},
                                                  {2, "Ann", "", "", lastLine.trimmed()}}));
    }
};

OVRA_TEST(LabelListTest)
#include "LabelListTest.moc"
