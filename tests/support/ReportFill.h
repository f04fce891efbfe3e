#pragma once

#include "platform/BackgroundReader.h"
#include "platform/Database.h"
#include "reports/ReportData.h"

#include <functional>

namespace ovra::test {

// Fills a report as the report windows do: on a thread of its own, through a query-only connection
// of its own to the test's company file, kept between fills, while the test's thread waits in its
// event loop. A fill that did not run on the reader's thread fails the test.
class ReportFill {
public:
    explicit ReportFill(Database& company) : company_(company) {}

    ReportData operator()(const std::function<ReportData(Database&)>& read);
    // The same for a read whose result is not a report's rows.
    void run(const std::function<void(Database&)>& read);

private:
    Database& company_;
    BackgroundReader reader_;
};

} // namespace ovra::test
