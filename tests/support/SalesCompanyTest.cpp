/*
 * Installs the template company, opens it, adds SalesFixture's sales, then reads its stored
 * options.
 */
#include "SalesCompanyTest.h"

#include "StoredOptions.h"

namespace ovra::test {

void SalesCompanyTest::openSalesCompany() {
    fixture_.installCompanyDatabase();
    db_ = fixture_.openCompany();
    keys_ = SalesFixture::add(*db_);
    options_ = storedOptions(*db_);
}

} // namespace ovra::test
