#pragma once

#include <QString>

namespace ovra {

// A warning that stops a save: its text and title, shown as they stand.
struct Refusal {
    QString text;
    QString title;

    bool operator==(const Refusal&) const = default;
};

// Another user deleted the row being changed or deleted after this window listed it.
inline Refusal RecordDeletedRefusal() {
    return {QStringLiteral("This record was deleted by another user."),
            QStringLiteral("Record Not Found")};
}

} // namespace ovra
