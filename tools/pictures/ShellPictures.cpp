/*
 * Makes the screenshots of the shell: the main window, child windows opened by menu commands, and
 * dialogs opened by menu through grabDialogOf. It also shows a progress notice, the sign-in and
 * security windows, and the splash's wait notice. The directly built widgets are parented to the
 * main window, and their state is set before they are grabbed.
 */
#include "PictureRegistry.h"
#include "PictureSession.h"
#include "core/AppState.h"
#include "core/ui/WorkProgressNotice.h"
#include "platform/WorkProgress.h"
#include "shell/ui/PasswordDialog.h"
#include "shell/ui/SecurityControlWindow.h"
#include "shell/ui/SplashWindow.h"

// No command is run first, so this is the main window as the session leaves it.
OVRA_PICTURE(mainWindow, "main-window.png") {
    return session.grabMainWindow();
}

OVRA_PICTURE(backupWindow, "backup-window.png") {
    session.run(QStringLiteral("mnuBackUp"));
    return session.grabShownChild();
}

OVRA_PICTURE(restoreWindow, "restore-window.png") {
    session.run(QStringLiteral("mnuRestore"));
    return session.grabShownChild();
}

// Back Up's copy under way, with its Cancel.
OVRA_PICTURE(workProgress, "work-progress.png") {
    ovra::WorkProgress progress(true);
    progress.beginStep(QStringLiteral("Copying the company database..."));
    // 41,250 of 98,304 units, about 42%, so the notice shows a copy partway through.
    progress.advance(41'250, 98'304);
    ovra::WorkProgressNotice notice(QStringLiteral("Back Up Database"), progress,
                                    &session.mainWindow());
    // Shown before the grab so the notice is laid out at its real size.
    notice.show();
    return session.grab(notice);
}

OVRA_PICTURE(changeDataDriveWindow, "change-data-drive-window.png") {
    session.run(QStringLiteral("mnuChangeDataDrive"));
    return session.grabShownChild();
}

OVRA_PICTURE(signInDialog, "sign-in-dialog.png") {
    // The sign-in mode is set before construction, so the dialog is created in that mode.
    session.state().keys.passwordMode = ovra::PasswordMode::SignIn;
    ovra::PasswordDialog dialog(session.state(), &session.mainWindow());
    dialog.load();
    return session.grab(dialog);
}

OVRA_PICTURE(securityControl, "security-control.png") {
    ovra::SecurityControlWindow window(session.state(), &session.mainWindow());
    window.load();
    return session.grab(window);
}

OVRA_PICTURE(printerChoice, "printer-choice.png") {
    return session.grabDialogOf(QStringLiteral("mnuSelectPrinter"));
}

OVRA_PICTURE(aboutBox, "about-box.png") {
    return session.grabDialogOf(QStringLiteral("mnuAbout"));
}

// The splash while the start waits for another computer's upgrade, with its End button.
OVRA_PICTURE(splashWaiting, "splash-waiting.png") {
    // No parent, unlike the other widgets here, because the splash stands alone before the main
    // window.
    ovra::SplashWindow splash;
    splash.show();
    // The notice text is set after show, so the grab includes it.
    splash.showWaitNotice(QStringLiteral("Waiting for the upgrade on office-2 to finish..."));
    return session.grab(splash);
}
