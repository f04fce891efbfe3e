/*
 * Splits SQL into tokens as the engine's tokenizer would, and turns them into comparison keys.
 * Tokenizer walks the text with one cursor, at_, choosing each token's kind from its first
 * character and letting a helper advance past it; blanks and comments move the cursor without
 * making a token. expressionKey drops parentheses around the whole and writes each token as kind,
 * length and normalised text; defaultValueKey first turns a lone name into a text literal.
 */
#include "platform/SqlTokens.h"

#include "platform/SqlNames.h"

#include <sqlite3.h>

namespace ovra {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(QChar c) {
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The engine takes every character outside ASCII as part of a name, with ASCII letters, digits,
// "_" and "$".
bool isNameCharacter(QChar c) {
    return c.unicode() >= 0x80 || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
           isDigit(c) || c == u'_' || c == u'$';
}

bool isNameStart(QChar c) {
    return isNameCharacter(c) && !isDigit(c) && c != u'$';
}

// sqlite3_keyword_check takes bytes and their count, not a terminated string; a keyword is later
// written in capitals so "select" and "SELECT" give one key.
bool isKeyword(const QString& word) {
    const QByteArray utf8 = word.toUtf8();
    // TRUE and FALSE are names to the tokenizer, but a bare one is a value unless a column has
    // that name; a quoted one never is.
    return sqlite3_keyword_check(utf8.constData(), int(utf8.size())) != 0 ||
           sameSqlName(word, QStringLiteral("true")) || sameSqlName(word, QStringLiteral("false"));
}

// The operators of two or three characters, longest first.
constexpr const char16_t* kOperators[] = {u"->>", u"->", u"||", u"<=", u">=",
                                          u"==",  u"!=", u"<>", u"<<", u">>"};

// Keeps a reference to the SQL, not a copy, so the text must outlive the Tokenizer, as it does
// within sqlTokens.
class Tokenizer {
public:
    explicit Tokenizer(const QString& sql) : sql_(sql) {}

    std::vector<SqlToken> run() {
        std::vector<SqlToken> tokens;
        // Every branch advances at_ by at least one character, so the loop always ends.
        while (at_ < sql_.size()) {
            const QChar c = sql_[at_];
            const qsizetype start = at_;
            if (isBlank(c)) {
                ++at_;
            } else if (startsWith(u"--")) {
                const qsizetype end = sql_.indexOf(u'\n', at_);
                at_ = end < 0 ? sql_.size() : end + 1;
            } else if (startsWith(u"/*")) {
                const qsizetype end = sql_.indexOf(QStringLiteral("*/"), at_ + 2);
                at_ = end < 0 ? sql_.size() : end + 2;
            } else if (c == u'\'') {
                // The text quoted() returns is discarded: a string token keeps its quotes and
                // doubled quotes as written, so 'a''b' stays six characters.
                quoted(u'\'');
                tokens.push_back(
                    token(SqlToken::Kind::String, sql_.mid(start, at_ - start), start));
            } else if (c == u'"' || c == u'`') {
                // A quoted name loses its quotes and has each doubled quote collapsed, so "a""b"
                // and `a"b` give the same name a"b.
                const QString name = quoted(c);
                tokens.push_back(token(SqlToken::Kind::Identifier, name, start));
            } else if (c == u'[') {
                // A bracketed name ends at the first ']', with no doubling: for "[LastName]" end
                // is 9, at_ becomes 10 and mid(1, 8) is LastName; an unclosed bracket takes the
                // rest.
                const qsizetype end = sql_.indexOf(u']', at_);
                at_ = end < 0 ? sql_.size() : end + 1;
                tokens.push_back(token(SqlToken::Kind::Identifier,
                                       sql_.mid(start + 1, at_ - start - (end < 0 ? 1 : 2)),
                                       start));
            } else if ((c == u'x' || c == u'X') && at_ + 1 < sql_.size() &&
                       sql_[at_ + 1] == u'\'') {
                // Stepping over the x lets quoted() start at the quote; the token keeps x and both
                // quotes, folded so X'AB' and x'ab' compare equal.
                ++at_;
                quoted(u'\'');
                tokens.push_back(
                    token(SqlToken::Kind::Blob, asciiFolded(sql_.mid(start, at_ - start)), start));
            } else if (isDigit(c) ||
                       (c == u'.' && at_ + 1 < sql_.size() && isDigit(sql_[at_ + 1]))) {
                // A point followed by a digit begins a number (".5"); a lone point falls through
                // to symbol().
                number();
                tokens.push_back(token(SqlToken::Kind::Number,
                                       asciiFolded(sql_.mid(start, at_ - start)), start));
            } else if (isNameStart(c)) {
                // Digits and '$' can continue a name but not begin it; a name starting with '$' is
                // read by symbol() as a parameter.
                while (at_ < sql_.size() && isNameCharacter(sql_[at_])) {
                    ++at_;
                }
                const QString word = sql_.mid(start, at_ - start);
                tokens.push_back(isKeyword(word)
                                     ? token(SqlToken::Kind::Keyword, word.toUpper(), start)
                                     : token(SqlToken::Kind::Identifier, word, start));
            } else {
                symbol();
                tokens.push_back(
                    token(SqlToken::Kind::Symbol, sql_.mid(start, at_ - start), start));
            }
        }
        return tokens;
    }

private:
    bool startsWith(const char16_t* text) const {
        return QStringView(sql_).mid(at_).startsWith(QStringView(text));
    }

    SqlToken token(SqlToken::Kind kind, const QString& text, qsizetype start) const {
        return {kind, text, start, at_ - start};
    }

    // Reads up to the closing quote, a doubled one standing for itself; the text between them.
    QString quoted(QChar quote) {
        QString text;
        ++at_;
        while (at_ < sql_.size()) {
            if (sql_[at_] == quote) {
                if (at_ + 1 < sql_.size() && sql_[at_ + 1] == quote) {
                    text += quote;
                    at_ += 2;
                    continue;
                }
                ++at_;
                break;
            }
            text += sql_[at_++];
        }
        return text;
    }

    // A hexadecimal number, or digits with a point and an exponent: everything the engine reads
    // as one number (and anything of a name right after it, which it refuses).
    void number() {
        const auto digits = [this](bool hexadecimal) {
            while (at_ < sql_.size() &&
                   (hexadecimal ? isHexDigit(sql_[at_]) : isDigit(sql_[at_]))) {
                ++at_;
            }
        };
        // Hex needs a digit after 0x; "0xg" instead reads 0 as decimal, and the trailing loop
        // below takes xg into the same token.
        if ((startsWith(u"0x") || startsWith(u"0X")) && at_ + 2 < sql_.size() &&
            isHexDigit(sql_[at_ + 2])) {
            at_ += 2;
            digits(true);
        } else {
            digits(false);
            if (at_ < sql_.size() && sql_[at_] == u'.') {
                ++at_;
                digits(false);
            }
            if (at_ < sql_.size() && (sql_[at_] == u'e' || sql_[at_] == u'E')) {
                // The exponent is taken only when a digit follows e or its sign: "2e+" gives the
                // Number "2e" and a Symbol "+".
                const qsizetype sign =
                    at_ + 1 < sql_.size() && (sql_[at_ + 1] == u'+' || sql_[at_ + 1] == u'-') ? 1
                                                                                              : 0;
                if (at_ + 1 + sign < sql_.size() && isDigit(sql_[at_ + 1 + sign])) {
                    at_ += 1 + sign;
                    digits(false);
                }
            }
        }
        while (at_ < sql_.size() && isNameCharacter(sql_[at_])) {
            ++at_;
        }
    }

    void symbol() {
        for (const char16_t* op : kOperators) {
            if (startsWith(op)) {
                at_ += QStringView(op).size();
                return;
            }
        }
        // A parameter marker takes the name characters after it, so ":name", "?3" and "$x" are
        // each one Symbol token.
        if (sql_[at_] == u'?' || sql_[at_] == u':' || sql_[at_] == u'@' || sql_[at_] == u'$' ||
            sql_[at_] == u'#') {
            ++at_;
            while (at_ < sql_.size() && isNameCharacter(sql_[at_])) {
                ++at_;
            }
            return;
        }
        ++at_;
    }

    const QString& sql_;
    qsizetype at_ = 0;
};

// The position of the parenthesis that closes the one at `open`, or -1.
qsizetype closingParenthesis(const std::vector<SqlToken>& tokens, std::size_t open) {
    // Only Symbol tokens count, so parentheses inside strings or quoted names never change the
    // depth; `open` is expected to hold "(".
    int depth = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        if (tokens[i].kind != SqlToken::Kind::Symbol) {
            continue;
        }
        if (tokens[i].text == u"(") {
            ++depth;
        } else if (tokens[i].text == u")" && --depth == 0) {
            return qsizetype(i);
        }
    }
    return -1;
}

QString keyText(const SqlToken& token) {
    switch (token.kind) {
    case SqlToken::Kind::Identifier:
        return asciiFolded(token.text);
    case SqlToken::Kind::Symbol:
        if (token.text == u"==") {
            return QStringLiteral("=");
        }
        if (token.text == u"<>") {
            return QStringLiteral("!=");
        }
        return token.text;
    default:
        return token.text;
    }
}

} // namespace

std::vector<SqlToken> sqlTokens(const QString& sql) {
    return Tokenizer(sql).run();
}

QString expressionKey(const QString& sql) {
    return expressionKey(sqlTokens(sql));
}

QString expressionKey(std::vector<SqlToken> tokens) {
    // Repeats while the first token's match is the last: "((a))" loses two pairs, but "(a)+(b)"
    // keeps its own because the first closes at index 2.
    while (tokens.size() >= 2 && tokens.front().kind == SqlToken::Kind::Symbol &&
           tokens.front().text == u"(" &&
           closingParenthesis(tokens, 0) == qsizetype(tokens.size()) - 1) {
        tokens.erase(tokens.begin());
        tokens.pop_back();
    }
    QString key;
    for (const SqlToken& token : tokens) {
        const QString text = keyText(token);
        // Each token says its length, so no text of one can pass for the border of two.
        key += QString::number(int(token.kind)) + QString::number(text.size()) + u':' + text;
    }
    return key;
}

QString defaultValueKey(const QString& sql) {
    std::vector<SqlToken> tokens = sqlTokens(sql);
    // Only a single bare, bracketed or quoted name qualifies; TRUE and FALSE arrive as Keyword
    // tokens and stay values.
    if (tokens.size() == 1 && tokens.front().kind == SqlToken::Kind::Identifier) {
        SqlToken& name = tokens.front();
        name.kind = SqlToken::Kind::String;
        // Inner quotes are doubled so the result matches a string token as written: the name it's
        // becomes 'it''s', like the literal itself.
        name.text = QLatin1Char('\'') + QString(name.text).replace(u'\'', QStringLiteral("''")) +
                    QLatin1Char('\'');
    }
    return expressionKey(std::move(tokens));
}

} // namespace ovra
