#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace ovra::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

// Each test class registers itself once; the folder's executable runs them all.
struct Registration {
    Registration(const char* name, TestFactory factory);
};

} // namespace ovra::test

#define OVRA_TEST(Class)                                                                           \
    static const ovra::test::Registration registration##Class(                                     \
        #Class, [] { return std::unique_ptr<QObject>(new Class); });
