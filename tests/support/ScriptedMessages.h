#pragma once

#include "platform/Messages.h"

#include <QList>
#include <QString>
#include <functional>

namespace ovra::test {

// Records every message shown and answers questions from a queue; an unscripted question is
// answered No, the default button of the program's questions.
class ScriptedMessages final : public Messages {
public:
    enum class Kind { Warning, Question, Information };
    struct Shown {
        Kind kind;
        QString text;
        QString title;
    };

    void warning(const QString& text, const QString& title) override;
    bool question(const QString& text, const QString& title) override;
    void information(const QString& text, const QString& title = {}) override;

    void answer(bool yes) { answers_.append(Answer{yes, {}}); }
    // The answer given after `meanwhile` ran, as another program acts while the question is open.
    void answer(bool yes, std::function<void()> meanwhile) {
        answers_.append(Answer{yes, std::move(meanwhile)});
    }
    // Called with each message as it is shown, while set: a test acts at that moment, as another
    // program or a kill landing there would.
    std::function<void(const Shown&)> whenShown;

    const QList<Shown>& shown() const { return shown_; }
    QStringList titles() const;
    // True when a message with this title was shown.
    bool showed(const QString& title) const { return titles().contains(title); }
    const Shown& last() const { return shown_.last(); }
    void clear() { shown_.clear(); }

private:
    void show(Kind kind, const QString& text, const QString& title);

    QList<Shown> shown_;
    struct Answer {
        bool yes;
        std::function<void()> meanwhile;
    };
    QList<Answer> answers_;
};

} // namespace ovra::test
