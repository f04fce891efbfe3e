/*
 * Every kind of message goes through show, which records it and then calls the test's hook.
 * Questions then take their answers in the order they were queued.
 */
#include "ScriptedMessages.h"

namespace ovra::test {

void ScriptedMessages::show(Kind kind, const QString& text, const QString& title) {
    shown_.append({kind, text, title});
    if (whenShown) {
        whenShown(shown_.last());
    }
}

void ScriptedMessages::warning(const QString& text, const QString& title) {
    show(Kind::Warning, text, title);
}

bool ScriptedMessages::question(const QString& text, const QString& title) {
    show(Kind::Question, text, title);
    // With no answer left the result is No, so a question the test did not script never goes
    // ahead.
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
    show(Kind::Information, text, title);
}

QStringList ScriptedMessages::titles() const {
    QStringList all;
    for (const auto& message : shown_) {
        all.append(message.title);
    }
    return all;
}

} // namespace ovra::test
