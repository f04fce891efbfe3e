/*
 * Runs a report read on a BackgroundReader connection to the company's file and fails the test
 * unless the read really ran there.
 */
#include "ReportFill.h"

#include <QTest>
#include <QThread>

namespace ovra::test {

ReportData ReportFill::operator()(const std::function<ReportData(Database&)>& read) {
    ReportData rows;
    run([&rows, &read](Database& db) { rows = read(db); });
    return rows;
}

void ReportFill::run(const std::function<void(Database&)>& read) {
    const std::optional<Database::FileId>& file = company_.openedFile();
    // Without an opened file the reader has nothing to open, so the test fails before any read is
    // tried.
    if (!file) {
        QTest::qFail("The company is no file a second connection can read.", __FILE__, __LINE__);
        return;
    }
    QThread* testsThread = QThread::currentThread();
    bool isOffTheTestsThread = false;
    const BackgroundReader::Outcome outcome =
        reader_.readAndWait({company_.path(), *file}, [&](Database& db) {
            // A different thread shows the work left the test's thread; a different Database shows
            // it did not use the test's own connection.
            isOffTheTestsThread = QThread::currentThread() != testsThread && &db != &company_;
            read(db);
        });
    if (outcome != BackgroundReader::Outcome::Read || !isOffTheTestsThread) {
        QTest::qFail("The report was not filled on the reader's thread.", __FILE__, __LINE__);
    }
}

} // namespace ovra::test
