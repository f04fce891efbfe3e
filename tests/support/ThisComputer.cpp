/*
 * Lets tests choose the computer identity the program judges holders by: ThisComputerAs swaps it
 * in and puts back the one thisProgram() had when the scope began.
 */
#include "ThisComputer.h"

namespace ovra::test {

namespace {

ComputerIdentity currentComputer() {
    const ProgramIdentity& self = thisProgram();
    return {self.hostName, self.machineId, self.bootId};
}

} // namespace

ComputerIdentity thisComputerWithMachineId() {
    ComputerIdentity computer = computerAsTheSystemNamesIt();
    if (computer.machineId.isEmpty()) {
        // Filled only when the system gives no machine id; an id the system gives is kept.
        computer.machineId = QStringLiteral("0123456789abcdef0123456789abcdef");
    }
    return computer;
}

ComputerIdentity thisComputerWithoutMachineId() {
    ComputerIdentity computer = computerAsTheSystemNamesIt();
    computer.machineId.clear();
    return computer;
}

ThisComputerAs::ThisComputerAs(const ComputerIdentity& computer) : before_(currentComputer()) {
    setThisComputer(computer);
}

ThisComputerAs::~ThisComputerAs() {
    setThisComputer(before_);
}

ProgramIdentity programOnAnotherComputer(const QString& hostName) {
    // Other fields stay as this program's; only the three that name the computer change.
    ProgramIdentity program = thisProgram();
    program.hostName = hostName;
    program.machineId = QStringLiteral("another machine");
    program.bootId = QStringLiteral("another boot");
    return program;
}

} // namespace ovra::test
