/*
 * Reads PDF files through poppler's pdftotext and pdfinfo, run as child processes whose standard
 * output becomes the result.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace ovra::test {

namespace {

QString runTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    // A tool that cannot start, runs past a minute or exits non-zero yields the empty text.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString& path) {
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

int pdfPageCount(const QString& path) {
    return pdfInfo(path, QStringLiteral("Pages")).toInt();
}

QString pdfInfo(const QString& path, const QString& label) {
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    // For label "Pages" and the line "Pages:   3", the capture is "3"; the escape makes regex
    // characters in a label match literally.
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(label) +
                               QStringLiteral(":[ \\t]*(.*)$"),
                           QRegularExpression::MultilineOption)
            .match(info);
    return line.hasMatch() ? line.captured(1).trimmed() : QString();
}

} // namespace ovra::test
