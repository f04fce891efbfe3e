#pragma once

namespace ovra {

// The busy pointer over every window of the program for as long as it lives, dialogs and boxes
// included, whatever pointer a control shows of its own (the application's override pointer).
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// The arrow again for as long as it lives, where the busy pointer is up: a box that waits for the
// user's answer is the user's turn, not the program's work.
class ArrowForAnswer {
public:
    ArrowForAnswer();
    ~ArrowForAnswer();
    ArrowForAnswer(const ArrowForAnswer&) = delete;
    ArrowForAnswer& operator=(const ArrowForAnswer&) = delete;

private:
    bool isShown_ = false;
};

} // namespace ovra
