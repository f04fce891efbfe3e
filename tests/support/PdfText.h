#pragma once

#include <QString>

namespace ovra::test {

// The text of a PDF file in reading order, as poppler's pdftotext takes it out (pages separated
// by form feeds); the empty text when the tool fails.
QString pdfText(const QString& path);

// The number of pages of a PDF file by poppler's pdfinfo; 0 when the tool fails.
int pdfPageCount(const QString& path);

// One line of what pdfinfo tells of a PDF file ("Title", "Page size"...), without its label; the
// empty text when the file has no such line.
QString pdfInfo(const QString& path, const QString& label);

} // namespace ovra::test
