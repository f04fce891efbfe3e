#include "ScriptedMessages.h"

namespace ovra::test {

void ScriptedMessages::warning(const QString& text, const QString& title) {
    shown_.append({Kind::Warning, text, title});
}

bool ScriptedMessages::question(const QString& text, const QString& title) {
    shown_.append({Kind::Question, text, title});
    if (answers_.isEmpty()) {
        return false;
    }
    const Answer answer = answers_.takeFirst();
    if (answer.meanwhile) {
        answer.meanwhile();
    }
    return answer.yes;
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
