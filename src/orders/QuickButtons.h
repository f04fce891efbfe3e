#pragma once

#include <QString>

namespace ovra {

struct OptionValues;

// The twenty quick item buttons of the order dialog's line editor live in the options: an item
// number (NumberOptions 101-120, 0 = free) and a caption of exactly seven characters
// (StringOptions 101-120, "-------" = free). Buttons count from 1.
inline constexpr char kFreeQuickCaption[] = "-------";
inline constexpr int kQuickCaptionLength = 7;

// A button whose caption says it is free keeps no item number.
void freeUncaptionedQuickButtons(OptionValues& options);

// The caption as typed, cut to seven characters or filled with blanks on the right.
QString fittedQuickCaption(const QString& typed);

void setQuickButton(OptionValues& options, int button, qint64 itemNumber,
                    const QString& typedCaption);
void freeQuickButton(OptionValues& options, int button);

} // namespace ovra
