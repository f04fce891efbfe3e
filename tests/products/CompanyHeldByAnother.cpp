/*
 * Opens a second connection to the company and begins an exclusive transaction on it. It then
 * starts a 100 ms single-shot timer whose handler runs whileHeld and destroys that connection,
 * which ends the hold. isLetGo reports whether the handler has run.
 */
#include "CompanyHeldByAnother.h"

#include "DataFolderFixture.h"

namespace ovra::test {

CompanyHeldByAnother::CompanyHeldByAnother(const DataFolderFixture& folder,
                                           std::function<void()> whileHeld)
    : other_(folder.openCompany()) {
    other_->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    lettingGo_.setSingleShot(true);
    QObject::connect(&lettingGo_, &QTimer::timeout, [this, whileHeld = std::move(whileHeld)] {
        whileHeld();
        other_.reset();
    });
    lettingGo_.start(100);
}

CompanyHeldByAnother::~CompanyHeldByAnother() {
    // Stopping the timer keeps its handler, which captures this, from running after the object is
    // gone.
    lettingGo_.stop();
}

} // namespace ovra::test
