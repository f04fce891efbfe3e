#pragma once

#include "DataFolderFixture.h"
#include "SalesFixture.h"
#include "core/OptionValues.h"
#include "platform/Database.h"

#include <QObject>
#include <memory>

namespace ovra::test {

// Base of the report test classes that read the named sales of SalesFixture: a data folder of
// their own holding the template's company with those sales, the test's own connection to it, and
// the options as the company stores them.
class SalesCompanyTest : public QObject {
protected:
    // From initTestCase.
    void openSalesCompany();

    DataFolderFixture fixture_;
    std::unique_ptr<Database> db_;
    SalesFixture keys_;
    OptionValues options_;
};

} // namespace ovra::test
