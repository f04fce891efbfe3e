/*
 * Pulls a named option and its value out of a benchmark's argument list.
 */
#include "BenchOptions.h"

namespace ovra::bench {

std::optional<QString> takeOption(QStringList& args, const char* name) {
    const qsizetype at = args.indexOf(QLatin1String(name));
    if (at < 0) {
        return std::nullopt;
    }
    // A trailing name is dropped too, so it is not left behind as a positional argument.
    if (at + 1 >= args.size()) {
        args.remove(at);
        return std::nullopt;
    }
    const QString value = args[at + 1];
    args.remove(at, 2);
    return value;
}

} // namespace ovra::bench
