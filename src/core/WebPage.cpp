/*
 * Checks a target the user gave, turns it into an http, https or mailto link, and hands it to
 * AppState's openUrl hook when one is set, else to the desktop. OpenWebPage is the entry point: it
 * tells the user about an empty target, skips e-mail list links too long to hand over, and warns
 * when nothing could be opened.
 */
#include "core/WebPage.h"

#include "core/AppState.h"

#include <QDesktopServices>

namespace ovra {

namespace {

// The desktop cannot tell whether the mail program took a link whole, and mail programs cut or
// refuse long ones: an e-mail list link longer than this is not handed over at all.
constexpr qsizetype kLongestEmailListLink = 2000;

// Trims, then percent-encodes all but letters, digits, "-._~" and '@': "a b&c@x" becomes
// "a%20b%26c@x", and commas inside an address become %2C, so only the commas the bcc join adds
// separate addresses.
QString encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text.trimmed(), "@"));
}

} // namespace

bool openOnDesktop(AppState& state, const QUrl& url) {
    if (url.isEmpty()) {
        return false;
    }
    // An empty URL, which webTargetUrl returns for anything refused, is never handed on.
    return state.openUrl ? state.openUrl(url) : QDesktopServices::openUrl(url);
}

QUrl webTargetUrl(const QString& target) {
    const QUrl url(target.trimmed(), QUrl::StrictMode);
    if (!url.isValid()) {
        return {};
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto")) {
        return url;
    }
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
        !url.host().isEmpty()) {
        return url;
    }
    return {};
}

QString mailtoLink(const QString& address) {
    return QStringLiteral("mailto:") + encoded(address);
}

QString bccMailtoLink(const QStringList& addresses) {
    QStringList parts;
    for (const QString& address : addresses) {
        if (!address.trimmed().isEmpty()) {
            parts.append(encoded(address));
        }
    }
    return QStringLiteral("mailto:?bcc=") + parts.join(QLatin1Char(','));
}

void OpenWebPage(AppState& state, const QString& target, WebTargetKind kind) {
    if (target.trimmed().isEmpty()) {
        state.messages.information(QStringLiteral(
            "An empty URL was encountered in WebPage.  This page cannot be loaded."));
        return;
    }
    const QUrl url = webTargetUrl(target);
    // Measured on the encoded form, which the mail program receives: a list whose link runs to
    // 2001 bytes is not handed over.
    const bool isTooLong =
        kind == WebTargetKind::EmailList && url.toEncoded().size() > kLongestEmailListLink;
    if (!isTooLong && openOnDesktop(state, url)) {
        return;
    }
    // Reached when the list link was valid but too long or the desktop refused it; an invalid list
    // target falls through to the general warning below.
    if (kind == WebTargetKind::EmailList && !url.isEmpty()) {
        state.messages.warning(
            QStringLiteral("Too many emails for program to launch automatically.\n\n"
                           "Click Copy to ClipBoard and then paste into Bcc field."),
            QStringLiteral("Too Many Emails"));
        return;
    }
    state.messages.warning(QStringLiteral("This address could not be opened:\n\n") +
                               target.trimmed(),
                           QStringLiteral("Unable to Open Address"));
}

} // namespace ovra
