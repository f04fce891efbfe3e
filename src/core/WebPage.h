#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace ovra {

class AppState;

// Who hands a target to the desktop: only the e-mail list window suggests the clipboard when
// the mail program cannot take the whole list.
enum class WebTargetKind { Address, EmailList };

// The target as a link the desktop may open: http, https and mailto only. An empty URL for
// anything else (a file, a program, a script).
QUrl webTargetUrl(const QString& target);

// "mailto:" links with every part percent-encoded, so an address or list holding '&', '?' or
// blanks cannot add fields of its own to the message.
QString mailtoLink(const QString& address);
QString bccMailtoLink(const QStringList& addresses);

// Hands a link to the desktop's browser or mail program; false when it could not.
bool openOnDesktop(AppState& state, const QUrl& url);

// Opens a web address or a mailto: link in the user's browser or mail program, telling the user
// when the target is empty, not a web or mail link, or the desktop could not open it.
void OpenWebPage(AppState& state, const QString& target,
                 WebTargetKind kind = WebTargetKind::Address);

} // namespace ovra
