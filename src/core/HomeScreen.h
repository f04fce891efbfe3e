#pragma once

#include "core/HomeScreenContent.h"

namespace ovra {

class AppState;

// The home screen of the company open, read each time it is shown and kept in `state`. The read
// waits a moment at most for another program's lock, so that the window never waits for it:
// refused so, the home screen shows what this run last read of the company, or, before any read,
// the date alone, and says nothing. Today's date either way.
HomeScreenContent homeScreenContent(AppState& state);

// Reads the home screen of the company open and keeps it in `state`, waiting for another
// program's lock as long as the company's connection waits; throws the engine's refusal. A caller
// that must not show a home screen without the company's lines (a company this run has read
// nothing of yet) reads it so inside its own wait for the other program.
void readHomeScreen(AppState& state);

// The vertical layout of the home screen's block, in twips: the company name, the info lines
// below it without gaps, and the date under the last line. A short block moves down so that it
// stays in the middle of the window.
inline constexpr int kHomeNameHeight = 375;
// Each info line is 255 twips high and starts 240 below the one above it.
inline constexpr int kHomeLineHeight = 255;
inline constexpr int kHomeLineSpacing = 240;

struct HomeScreenLayout {
    int nameTop;
    int firstLineTop;
    int dateTop;
    int lineTop(int index) const { return firstLineTop + kHomeLineSpacing * index; }
};

HomeScreenLayout homeScreenLayout(int infoLineCount);

} // namespace ovra
