#pragma once

// The help pages of the mailing windows and dialogs (resources/help/<n>.html).
namespace ovra {

inline constexpr int kLabelsHelp = 3400;
inline constexpr int kLabelPreviewHelp = 3410;
inline constexpr int kEmailListsHelp = 3420;
inline constexpr int kEmailAddressHelp = 3120;
inline constexpr int kEmailListNameHelp = 3130;
inline constexpr int kEmailListBuilderHelp = 3430;
inline constexpr int kRemindersHelp = 3440;
inline constexpr int kReminderDialogHelp = 3450;
inline constexpr int kContactsHelp = 3460;

} // namespace ovra
