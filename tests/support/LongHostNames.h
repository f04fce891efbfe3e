#pragma once

#include <QObject>
#include <QStringList>

// The names the program gives its working files hold the computer's host name, which may be as
// long as the system allows (64 bytes). The test classes that make such names are run again, in
// a child process of this test program, under host names of 15 and 64 bytes of its own: in a UTS
// namespace of its own, which only the superuser may make (the suite runs as root in CI); elsewhere
// the runs are skipped, saying why.
namespace ovra::test {

class LongHostNamesTest : public QObject {
    Q_OBJECT
public:
    // The test classes of this test program to run again.
    explicit LongHostNamesTest(QStringList testClasses);

private slots:
    void theClassesPassOnLongHostNames_data();
    void theClassesPassOnLongHostNames();

private:
    QStringList testClasses_;
};

} // namespace ovra::test
