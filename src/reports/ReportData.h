#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace ovra {

// Rows a builder keeps in its own compact form (numbers and keys), each text made when a page is
// laid out or drawn: a report of a million rows then holds its sums, not three million texts.
class MadeRows {
public:
    virtual ~MadeRows() = default;
    virtual qsizetype count() const = 0;
    // The text a row shows in the column'th detail field.
    virtual QString text(qsizetype row, qsizetype column) const = 0;
};

// The finished text of one display of a report, as its builder returns it: nothing is written to
// the database to show a report. Fields carry the names of the report's work-table fields, so a
// layout names what it shows the way the data model does.
struct ReportData {
    // The header row: titles, headings, totals.
    QHash<QString, QString> header;
    // The detail fields, in the order each row holds its values.
    QStringList detailFields;
    // The detail rows in display order: row i is DetailLineNumber i + 1. Either their texts, or
    // (rows left empty) the builder's compact rows that make them.
    QList<QStringList> rows;
    std::shared_ptr<const MadeRows> madeRows;

    qsizetype rowCount() const { return madeRows ? madeRows->count() : rows.size(); }
    // A detail row's value of a field; the empty text for a field the rows do not have.
    QString value(qsizetype row, const QString& field) const;
    // A detail row's values in the order of detailFields.
    QStringList rowValues(qsizetype row) const;
    // What a field shows in a band: the detail row's value when the band prints a row (row >= 0)
    // and the rows have the field, else the header's.
    QString fieldText(const QString& field, qsizetype row) const;
    // Adds a detail row, its values in the order of detailFields.
    void addRow(QStringList values) { rows.append(std::move(values)); }
};

// Lets go of a report's rows held as texts a slice at a time between the window's events; their
// memory goes back to the system from the arena of the heap that made it (FreedMemory.h).
void letGoOfReport(ReportData data);

} // namespace ovra
