/*
 * Runs the whole program on a fresh sample-company folder: startProgram makes the folder and then
 * the program over it, and stopProgram drops them in reverse order.
 */
#include "SampleCompanyTest.h"

#include <QTest>

namespace ovra::test {

bool SampleCompanyTest::startProgram() {
    fixture_ = DataFolderFixture::withSampleCompany();
    program_ = std::make_unique<ShellTestProgram>(*fixture_);
    return program_->start();
}

bool SampleCompanyTest::showProgram() {
    program_->window->showOnScreen();
    return QTest::qWaitForWindowActive(program_->window.get());
}

void SampleCompanyTest::stopProgram() {
    program_.reset();
    fixture_.reset();
}

} // namespace ovra::test
