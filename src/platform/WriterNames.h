#pragma once

#include "platform/RunningPrograms.h"

#include <QRegularExpressionMatch>
#include <QString>

// A program named in the names of what it leaves in a folder while it works (its working folder,
// the holding folder of a folder it makes), so that a later sweep of the folder can tell from the
// name whether the program that left it has ended.
namespace ovra {

// The longest writer's name, in bytes: a host name of 64 bytes (the system's limit), machine and
// boot ids of 40 and numbers of 20 characters each, between five separators.
inline constexpr int kLongestWriterName = 209;

// "<host>~<machine>~<boot>~<namespace>~<process>~<start>", each part cut to its share of
// kLongestWriterName at a character's end (the system's own names never are).
QString writerNameOf(const ProgramIdentity& writer);

// A writer's name as a pattern of six captures, in the order above: the host first, which may
// hold any character; the computer's ids hold neither '~' nor '.', the numbers are digits.
QString writerPattern();

// The writer whose six parts a match of writerPattern() captured, from the capture `first` on.
ProgramIdentity writerOf(const QRegularExpressionMatch& match, int first);

// The text whole, or its longest start of at most `longest` bytes that ends at a character's end.
QString cutToBytes(const QString& text, int longest);

} // namespace ovra
