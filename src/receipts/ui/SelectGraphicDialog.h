#pragma once

#include "receipts/GraphicsFolder.h"

#include <QDialog>
#include <QStringList>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace ovra {

class AppState;
class PreviewBox;

// frmSelectGraphics, "Select Graphic": browses any folder for pictures and copies them into the
// graphics folder (paths.graphicsPath, made when the dialog opens), lists the graphics folder's
// pictures, deletes one, or chooses none. OK hands back the chosen name (empty for no graphic)
// and clears keys.isDialogCancelled. Copies and deletions are done on the disk at once; Cancel
// does not undo them.
class SelectGraphicDialog : public QDialog {
    Q_OBJECT
public:
    // currentFile: the name to preselect (ignoring case); namesInUse: the pictures documents use
    // or are about to, which Delete asks about with a warning.
    SelectGraphicDialog(AppState& state, const QString& currentFile, const QStringList& namesInUse,
                        QWidget* parent);

    // After OK: the chosen file name, empty for no graphic.
    QString chosenFile() const { return chosen_; }

private:
    QGroupBox* buildSourceFrame();
    QGroupBox* buildGraphicsFrame();
    void openFolder(const QString& folder);
    void placeChosen(int index);
    void previewSource();
    // ListGraphicsDirectoryFiles: the graphics folder's pictures afresh, this one selected.
    void listGraphics(const QString& selecting);
    QString selectedGraphic() const;
    void previewGraphic();
    void copyClicked();
    void deleteClicked();
    void noGraphicClicked();
    void okClicked();

    AppState& state_;
    QString graphicsPath_;
    QStringList namesInUse_;
    std::vector<BrowsePlace> places_;
    QString sourceFolder_;
    QString chosen_;

    QGroupBox* fraCopyGraphics;
    QLabel* lblDrive;
    QComboBox* Drive1;
    QLabel* lblDirectory;
    QTreeWidget* Dir1;
    QLabel* lblGraphics;
    QListWidget* File1;
    QPushButton* cmdCopyPicture;
    PreviewBox* sourcePreview_;
    QGroupBox* fraGraphicsDirectory;
    QListWidget* lstGraphics;
    QPushButton* cmdDelete;
    QPushButton* cmdNoGraphic;
    PreviewBox* graphicPreview_;
    QLabel* lblGraphicTypes;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

// Shows the dialog; the chosen name after OK, nothing after Cancel.
std::optional<QString> SelectGraphic(AppState& state, const QString& currentFile,
                                     const QStringList& namesInUse, QWidget* parent);

} // namespace ovra
