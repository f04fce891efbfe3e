#pragma once

#include "platform/Database.h"

#include <memory>

// The template's catalogue (line "Stoneware Pottery" with style "Coffee Mug" and its tracked item
// "M100-B" on three order lines, colour "BLU Harbor Blue", sizes Small, Medium and Large) and
// beside it: an inactive line "Old Glass" whose only style "Blown Vase" is inactive, an inactive
// colour "GRY" used by the inactive item "OLD-1" of that style, and an unused size "XL".
namespace ovra::test {

namespace catalogue {
inline constexpr qint64 kStoneware = 1;
inline constexpr qint64 kWorkshops = 3;
inline constexpr qint64 kOldGlass = 4;
inline constexpr qint64 kCoffeeMug = 1;
inline constexpr qint64 kServingBowl = 2;
inline constexpr qint64 kBlownVase = 7;
inline constexpr qint64 kM100B = 1; // tracked, on three order lines
inline constexpr qint64 kWS1 = 9;   // N/A colour and size, untracked, not taxable
inline constexpr qint64 kOld1 = 10;
inline constexpr qint64 kBlue = 2;
inline constexpr qint64 kGreen = 3;
inline constexpr qint64 kGrey = 6;
inline constexpr qint64 kSmall = 2;
inline constexpr qint64 kMedium = 3;
inline constexpr qint64 kLarge = 4;
inline constexpr qint64 kXL = 5;
} // namespace catalogue

class DataFolderFixture;

void addCatalogueFixture(Database& db);
// The template company of the folder with the catalogue fixture added, open.
std::unique_ptr<Database> openCatalogueCompany(DataFolderFixture& folder);

// Adds an active, untracked item of a style with the given colour and size; returns its number.
qint64 addItem(Database& db, const QString& displayNumber, qint64 style, qint64 color, qint64 size);

} // namespace ovra::test
