#pragma once

#include <QString>
#include <vector>

// SQL text read as the engine's tokenizer reads it, for comparing two texts by what they mean
// rather than how they are written: the engine itself re-quotes names when a column is renamed
// (`length([LastName])` becomes `length("LastName")`), and a user's SQL tool may write keywords in
// small letters or add spaces and comments. Names are compared as the engine compares them (A to
// Z folded, nothing else); texts and numbers keep every character that can change a value.
namespace ovra {

struct SqlToken {
    enum class Kind { Identifier, Keyword, String, Number, Blob, Symbol };
    Kind kind = Kind::Symbol;
    // An identifier without its quotes ([x], "x", `x` or bare); a keyword in capitals; anything
    // else as written.
    QString text;
    qsizetype start = 0; // where the token stands in the text
    qsizetype size = 0;  // and how many characters it takes there
};

// The tokens of the text, without its blanks and comments.
std::vector<SqlToken> sqlTokens(const QString& sql);

// The expression as a key equal for every way of writing the same expression: each token by
// its kind and its text (names A to Z folded, keywords in capitals, "==" as "=", "<>" as "!=",
// numbers and blobs in small letters, texts exactly), with parentheses around the whole dropped.
QString expressionKey(const QString& sql);
QString expressionKey(std::vector<SqlToken> tokens);
// The same for a column's DEFAULT as the engine stores its text: a lone name there ("x", [x] or
// x, but not TRUE or FALSE) is the text 'x'.
QString defaultValueKey(const QString& sql);

} // namespace ovra
