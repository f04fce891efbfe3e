#pragma once

#include "platform/Database.h"

#include <QTimer>
#include <functional>
#include <memory>

namespace ovra::test {

class DataFolderFixture;

// Another program's hold on the whole company (BEGIN EXCLUSIVE, as a long write or a back-up
// takes it), let go once `whileHeld` has run on the window thread from a timer a moment later. A
// read on the window thread itself would run no timer while it waited, and would give up at its
// busy timeout; a read beside the window meets the timer.
class CompanyHeldByAnother {
public:
    CompanyHeldByAnother(const DataFolderFixture& folder, std::function<void()> whileHeld);
    ~CompanyHeldByAnother();
    CompanyHeldByAnother(const CompanyHeldByAnother&) = delete;
    CompanyHeldByAnother& operator=(const CompanyHeldByAnother&) = delete;

    bool isLetGo() const { return !other_; }

private:
    std::unique_ptr<Database> other_;
    QTimer lettingGo_;
};

} // namespace ovra::test
