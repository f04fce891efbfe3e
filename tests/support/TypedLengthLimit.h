#pragma once

#include <QLineEdit>
#include <QTest>

namespace ovra::test {

// How many characters a user can type into the box: it is emptied and typed into, a digit at a
// time, until a key is refused. The text it held is put back afterwards.
inline int typedLengthLimit(QLineEdit* box) {
    constexpr int kFarBeyondAnyLimit = 1000;
    const QString before = box->text();
    box->clear();
    qsizetype length = 0;
    while (length < kFarBeyondAnyLimit) {
        QTest::keyClicks(box, QStringLiteral("9"));
        if (box->text().size() == length) {
            break;
        }
        length = box->text().size();
    }
    box->setText(before);
    return int(length);
}

} // namespace ovra::test
