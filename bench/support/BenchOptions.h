#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ovra::bench {

// The value given after `name` among a benchmark's arguments ("--rounds 3"), taken out of them
// with its name so that what stays are the arguments by position. Nothing where the name is not
// there, or stands last with no value after it.
std::optional<QString> takeOption(QStringList& args, const char* name);

} // namespace ovra::bench
