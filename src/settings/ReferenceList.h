#pragma once

#include "core/WindowIds.h"
#include "settings/MessageText.h"

#include <QString>
#include <vector>

namespace ovra {

// A reason a row cannot be deleted: a count of the rows that use its number (one bound
// parameter, the number), and what the user is told when the count is above 0.
struct InUseTest {
    QString countSql;
    MessageText refusal;
};

// One of the short reference lists that orders, customers and addresses point to by number:
// the sources of sale, the order methods and the countries. One window serves the three; this
// says how each differs.
struct ReferenceListDescription {
    WindowId window{};
    QString formName{};
    QString caption{};
    QString table{};
    QString keyColumn{};
    int descriptionLimit = 0;
    // Sources and order methods are retired by marking them inactive; countries have no status.
    bool hasStatus = false;
    // Countries carry the caption of their addresses' state field.
    bool hasStateDescription = false;

    QString listName{};       // the list box's objectName
    QString countLabelName{}; // the count line's objectName
    QString descriptionLabelName{};
    QString descriptionCaption{};
    QString showInactiveCaption{}; // empty without a status

    // The count line: "1 " + singular, or the number and the plural.
    QString singular{};
    QString plural{};
    // What the count line says while a row is added or changed; empty to leave it blank.
    QString addingCountLine{};
    QString changingCountLine{};

    MessageText changeEmpty{};
    MessageText deleteLastOne{};
    MessageText deleteEmpty{};
    MessageText deleteQuestion{};
    MessageText blankDescription{};
    MessageText blankStateDescription{};
    MessageText duplicate{};
    // Rows the whole program relies on, refused before any in-use test.
    struct FixedRow {
        qint64 number;
        MessageText refusal;
    };
    std::vector<FixedRow> fixedRows{};
    // In the order they are tried.
    std::vector<InUseTest> inUseTests{};
};

const ReferenceListDescription& SourceListDescription();
const ReferenceListDescription& OrderMethodListDescription();
const ReferenceListDescription& CountryListDescription();

} // namespace ovra
