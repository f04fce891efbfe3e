#pragma once

#include "DataFolderFixture.h"
#include "ShellTestProgram.h"

#include <QObject>
#include <memory>

namespace ovra::test {

// Base of the test classes that drive the whole program on a fresh copy of the sample company.
class SampleCompanyTest : public QObject {
protected:
    // Starts the program on a new copy; false when the program ended as it started.
    bool startProgram();
    // Shows the main window and waits until it is active, as keys and clicks need.
    bool showProgram();
    // The program closes before the folder it runs on goes.
    void stopProgram();

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<ShellTestProgram> program_;
};

} // namespace ovra::test
