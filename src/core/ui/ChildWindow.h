#pragma once

#include "core/WindowIds.h"

#include <QWidget>
#include <functional>

class QAbstractButton;
class QMdiSubWindow;

namespace ovra {

class AppState;
class ChildWindowHost;
class Database;

// A window of the main window's workspace. Its load follows one fixed order: close the other
// child windows (unless it opens over another), set its open flag and CurrentWindowIndex, adapt
// the toolbar, then centre or maximize itself; its unload clears its flag. Whoever shows a child
// window calls load() once it is constructed.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    enum class Placement { Centred, Maximized };
    enum class Opening { ClosesOthers, OverAnother };

    ChildWindow(AppState& state, ChildWindowHost& host, WindowId number, Placement placement,
                Opening opening = Opening::ClosesOthers);

    WindowId number() const { return number_; }
    void load();
    // Runs the window's own closing work and clears its flag; called once as the window closes.
    void unload();
    // Closes the window as its Close button does.
    void closeWindow();

    // The main window's toolbar and File menu act on the shown child window; most windows take
    // no part, and the report and label windows override what they use. Each receives what the
    // main window's control now says.
    virtual void print() {}
    virtual void fontFamilyChosen(const QString& /*family*/) {}
    virtual void fontSizeChosen(int /*size*/) {}
    virtual void boldToggled(bool /*bold*/) {}
    virtual void italicToggled(bool /*italic*/) {}
    // The help page the main window's Report Help opens while this window is shown; 0 for none.
    virtual int reportHelpContext() const { return 0; }

protected:
    // The window's own work after the common load steps, and before its flag is cleared.
    virtual void loaded() {}
    virtual void unloading() {}
    // Loaded and not yet unloaded: what the window shows is still wanted.
    bool isLoaded() const { return isLoaded_; }
    // Reads the company for what the window shows, beside the window (readCompanyForWindow): the
    // window paints meanwhile under the busy pointer and the user's input waits. `read` copies in
    // what it needs and touches nothing of the window or the program's state. False when the
    // window is not to go on with what was read: it was closed meanwhile, or the program ended. A
    // refusal (another program's hold outlasting the wait) is thrown to the handler that asked,
    // which tells it under the window's title, and the window keeps what it showed.
    bool readBeside(const std::function<void(Database&)>& read);
    // The same for a choice the user made that the window's controls show already: refused,
    // `keepShown` puts back the choice whose details the window still shows
    // (readCompanyForChoice).
    bool readBeside(const std::function<void(Database&)>& read,
                    const std::function<void()>& keepShown);
    // The same for the read the window's opening cannot do without: a refusal is told once, under
    // the window's title, and the window closes to where it was opened from (closeRefused); false
    // then too. A close of the main window asked meanwhile waits for that message.
    bool readOpening(const std::function<void(Database&)>& read);
    // Closes the window whose opening was refused (giveWay).
    void closeRefused();
    // Whether the window's opening was refused: it showed nothing the user could change, and its
    // way out writes nothing, so that the hold that refused it costs no second wait and no second
    // message; what the program keeps unsaved goes with its next save.
    bool isOpeningRefused() const { return isOpeningRefused_; }
    // Gives way after a refused opening: the home screen is shown, or the window it opened over is
    // shown again.
    virtual void giveWay();
    // The button Escape presses from now on; null where Escape does nothing.
    void setEscapeButton(QAbstractButton* button) { escapeButton_ = button; }
    void keyPressEvent(QKeyEvent* event) override;

    AppState& state_;
    ChildWindowHost& host_;

private:
    void keepCentred(QMdiSubWindow* frame);

    WindowId number_;
    Placement placement_;
    Opening opening_;
    QAbstractButton* escapeButton_ = nullptr;
    // Whether a popup was open as the Escape being delivered began: the popup may close on the
    // key's first event and pass the key itself on to the window.
    bool isEscapeForPopup_ = false;
    bool isLoaded_ = false;
    bool isOpeningRefused_ = false;
};

} // namespace ovra
