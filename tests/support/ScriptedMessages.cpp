#include "ScriptedMessages.h"

namespace ovra::test {

void ScriptedMessages::warning(const QString& text, const QString& title) {
    shown_.append({Kind::Warning, text, title});
}

bool ScriptedMessages::question(const QString& text, const QString& title) {
    shown_.append({Kind::Question, text, title});
    return answers_.isEmpty() ? false : answers_.takeFirst();
}

void ScriptedMessages::information(const QString& text, const QString& title) {
    shown_.append({Kind::Information, text, title});
}

QStringList ScriptedMessages::titles() const {
    QStringList all;
    for (const auto& message : shown_) {
        all.append(message.title);
    }
    return all;
}

} // namespace ovra::test
