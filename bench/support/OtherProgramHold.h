#pragma once

#include <QProcess>
#include <QString>
#include <chrono>

namespace ovra::bench {

// Another program's exclusive hold on the company, as a colleague's compacting start or Restore
// takes it: BEGIN EXCLUSIVE, which keeps every other connection from reading as well as writing.
// It is a process of its own, the benchmark started again in kRole: the engine's locks on this
// system belong to the process, so no connection of the measured program's own process could stand
// for another program. The other program opens the company afresh at each hold (a restore or a
// compaction renames another file into its place) and lets it go when told to, or at the hold's
// longest on its own, so that a program that asks to wait again and again gets the company back
// in the end.
class OtherProgramHold {
public:
    // The benchmark's first argument that makes it the other program; the company's path follows.
    static constexpr const char* kRole = "--hold-company";

    explicit OtherProgramHold(const QString& companyPath);
    ~OtherProgramHold();
    OtherProgramHold(const OtherProgramHold&) = delete;
    OtherProgramHold& operator=(const OtherProgramHold&) = delete;

    // Returns once the company is held. Throws std::runtime_error, saying why, where the other
    // program could not take it (the measured program kept it busy past a minute).
    void take(std::chrono::milliseconds longest);
    bool isHeld() const { return isHeld_; }

    struct Release {
        double heldMs = 0;
        bool isAtLongest = false; // the hold lasted its longest and ended on its own
    };
    // Lets the company go (or learns that the hold already ended at its longest).
    Release letGo();

    // The other program's side, in its process: holds and lets go as its standard input asks, one
    // line a request ("hold MS", "free"), one line a reply ("held", "refused WHY", "free MS 0|1"),
    // until the input ends.
    static int serve(const QString& companyPath);

private:
    QString reply();

    QProcess process_;
    bool isHeld_ = false;
};

} // namespace ovra::bench
