#pragma once

#include "core/ui/ChildWindow.h"
#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ReportOutput.h"

#include <functional>

namespace ovra {

class Database;
class ReportViewer;

// The host of every report window: a child window without a close box, maximized unless it says
// otherwise, whose viewer (CRViewer1) fills it, with the window's own controls at the right end
// of the viewer's row.
//
// Its load runs, in order: the child window's load (others closed unless it opens over another,
// open flag, CurrentWindowIndex, toolbar, placed), Report Help shown, the number and string
// options read again, the window's prepareControls() (with IsLoadingControls set), the report
// font, and the first display, which also applies the report colours and the initial zoom. Both
// happen once per opening; the font again whenever the user picks one. Its unload hides Report
// Help.
//
// A display (displayReport) rebuilds the report's data in memory through the window's fill(),
// keeps it as the last display, and shows it, under one busy state; it returns once the report is
// shown. The fill reads on a thread of its own (readCompanyOffWindowThread), while the window
// thread paints and answers the window system but takes no input of the user's. Displays never
// nest, and nothing is closed or reopened. A failed rebuild says why under the report's title
// (another program's lock as the program says it everywhere) and leaves the program not busy.
// The window's choices have moved on by then, so the previous display no longer belongs to them:
// the window shows no report, and Print and Export PDF are off, until a rebuild succeeds. A window
// whose first display fails has nothing to show and closes (closeRefused). A window closed while
// its fill is read (the user's input waits, but the program's own code may close it) shows and
// says nothing afterwards; it stays in memory until the display returns, so that the handler that
// asked for the display may still use it.
//
// A close of the main window asked during a display waits for the display's end, its message
// included, and is carried out after it.
class ReportWindow : public ChildWindow {
    Q_OBJECT
public:
    // ChangeFontName: the layout takes the stored report font (ReportFontName) by section role.
    void changeFontName();
    // The font box: the new report font, then a full display.
    void fontFamilyChosen(const QString& family) override;
    // PrintReport: the last display on the current printer, without a dialog. Without a printer,
    // or when printing fails, the user is told; while no report is shown, nothing is printed.
    void print() override;
    // Writes the last display to a PDF file; refuses the data folder's database files, and any
    // file while no report is shown.
    ReportOutcome exportPdf(const QString& path);
    // A print or an export of this many pages or more shows its progress and can be cancelled;
    // a shorter one is done before a dialog could be read.
    static constexpr int kPagesShownWithProgress = 50;
    const ReportData& lastData() const { return data_; }
    // The report's layout with the report font and colours as the window applied them.
    const ReportLayout& reportLayout() const { return layout_; }
    ReportViewer* viewer() const { return viewer_; }

    int reportHelpContext() const final { return helpContext(); }

protected:
    ReportWindow(AppState& state, ChildWindowHost& host, WindowId number, ReportLayout layout,
                 Opening opening = Opening::ClosesOthers,
                 Placement placement = Placement::Maximized);

    // What a display reads, made by fill() on the window thread from the window's choices as they
    // stand. `read` makes the report's data as it stands now, on the connection it is given,
    // throwing (a DatabaseError, say) when it cannot; it runs on the fill's own thread, so it
    // touches nothing of the window or the program's state: what it needs is copied into it.
    // `shown` runs on the window thread once the read has succeeded, before its rows are shown:
    // what the report hands on (the customers it chose) or arranges by what was read.
    struct Fill {
        std::function<ReportData(Database&)> read;
        std::function<void()> shown;
        // The read runs here, on the window thread and the program's own connection: for a read
        // of that connection's temporary tables, or one shorter than the hop to another thread.
        // Such a read may also arrange the window for what it reads (a label sheet's notes).
        bool readsOnWindowThread = false;
    };
    virtual Fill fill() = 0;
    // The help page of Report Help while this window is shown.
    virtual int helpContext() const = 0;
    // The window's own preparations before the first display: fill its lists and choose their
    // first entries. IsLoadingControls is set meanwhile, so their handlers do nothing.
    virtual void prepareControls() {}
    // The viewer's zoom at the first display: the ReportZoom option unless the window has its own.
    virtual int initialZoom() const;
    // What the shown document is called, as a PDF's title, a print job's name and the name its
    // export proposes: the report's title, or the window's where the report has none.
    virtual QString documentTitle() const;

    // Puts one of the window's own controls at the right end of the viewer's row.
    void addControl(QWidget* control);
    // DisplayReport: rebuilds (unless only shown again) and shows. False when nothing was shown:
    // the rebuild failed, another display is running, the program ended or the window was closed
    // meanwhile.
    bool displayReport(bool rebuildData = true);
    // Whether a control's handler may start a display now: not while the program is busy or the
    // window's controls are being filled by code.
    bool isIdle() const;
    // The layout to change between displays: move, resize, hide or re-picture its objects.
    ReportLayout& editableLayout() { return layout_; }
    // The shown data, for a change that displayReport(false) then shows without a rebuild.
    ReportData& editableData() { return data_; }

    // Hides Report Help and lets the report's data go. A window that overrides it calls it.
    void unloading() override;

private:
    void loaded() final;
    // The window's fill read into `rows`, and its `shown` run. False when the program ended
    // before the read did, or the window was closed meanwhile: `rows` holds no report.
    bool readFill(ReportData& rows);
    // The rows' pages laid out for the layout's paper, beside the window as the fill reads. False
    // when the program ended first.
    bool layOut(const ReportData& rows, LaidOutPages& pages);
    void exportPdfRequested();
    // Runs a print or an export of the last display under the busy state, on the pages the viewer
    // laid out; a long report's with the progress dialog.
    ReportOutcome runOutput(const QString& title,
                            const std::function<ReportOutcome(const PageJob&)>& output);
    // Lays the report out on the reader's paper (a label sheet on its stock's), and shows it
    // again when that paper changed since the last display.
    void takeReadersPaper();
    // Whether a report is shown, with Print and Export PDF on only while one is.
    void showingReport(bool shown);

    ReportLayout layout_;
    ReportData data_;
    ReportViewer* viewer_;
    bool isFirstDisplay_ = true;
    bool isDisplaying_ = false;
    bool isShowingReport_ = false; // the last rebuild succeeded
    bool isUnloaded_ = false;      // closed: nothing more is shown or said
};

} // namespace ovra
