#pragma once

#include "mailing/LabelRows.h"
#include "reports/ui/ReportWindow.h"

#include <exception>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace ovra {

// frmMailIt, "Labels Print Preview - " and the stock's name: the labels of the label sheet
// (RptLabels) on the chosen stock, opened over the label selection window. The main window's
// font boxes, Bold, Italic and Print act on it. Ins and Del put and take blank labels at the
// sheet's start, the offset box moves the print up or down, Piece picks the stock. Labels whose
// lines print below 6 points on the stock are counted beside the buttons.
// The sheet is the program's own connection's temporary table, which only the window thread
// reads: before each display it is read there a slice at a time (the first as the window is
// made), and the display makes the sheet's pages from those rows beside the window.
class LabelPreviewWindow final : public ReportWindow {
    Q_OBJECT
public:
    LabelPreviewWindow(AppState& state, ChildWindowHost& host);

    // PrintItNow: the sheet on the current printer, for a user who may print, once a load has
    // built the whole sheet.
    void print() override;
    void fontFamilyChosen(const QString& family) override;
    void fontSizeChosen(int size) override;
    void boldToggled(bool bold) override;
    void italicToggled(bool italic) override;

protected:
    Fill fill() override;
    int helpContext() const override;
    void prepareControls() override;
    int initialZoom() const override;
    QString documentTitle() const override;
    void unloading() override;

private:
    // LoadMailIt: reads the sheet again and shows it.
    void loadMailIt();
    // Reads the work table's rows into sheet_, or what stopped the read into sheetFailure_, for
    // the next display. False when the window went or the program ended before the read did.
    bool readSheet();
    void letGoOfSheet();
    void showSheetState(bool loaded, bool firstIsBlank);
    void showCaption();
    // Says how many labels print below the readable size on the chosen stock; hidden when none.
    void showSmallPrint(int labels);
    void offsetChosen(int index);
    void insertClicked();
    void deleteClicked();
    void pieceClicked();

    bool isSheetLoaded_ = false;
    // The sheet as last read, shared with the display that makes its pages.
    std::shared_ptr<std::vector<LabelRow>> sheet_ = std::make_shared<std::vector<LabelRow>>();
    std::exception_ptr sheetFailure_;

    QLabel* lblSmallPrint;
    QPushButton* cmdInsert;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    QComboBox* cmbPageTop;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;
};

} // namespace ovra
