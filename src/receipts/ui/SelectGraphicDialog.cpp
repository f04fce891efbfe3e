/*
 * A modal dialog for choosing a picture from the graphics folder. Its upper part browses other
 * folders and copies pictures into the graphics folder; its lower part lists, previews and deletes
 * the pictures already there. The constructor marks the dialog as cancelled, makes the graphics
 * folder if needed, opens a starting source folder and lists the graphics folder with the current
 * file selected. Choosing a place, folder or file drives openFolder and previewSource, and copying
 * or deleting relists the folder through listGraphics. OK records the selected name, which is
 * empty when none is selected, and clears keys.isDialogCancelled; SelectGraphic turns that flag
 * into its result.
 */
#include "receipts/ui/SelectGraphicDialog.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/DiskErrors.h"
#include "core/LoadingControls.h"
#include "core/ui/BoldText.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "platform/Paths.h"
#include "platform/ui/NamedWidget.h"
#include "receipts/PictureFile.h"
#include "receipts/ui/PicturePreview.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ovra {

namespace {

const QString kNoGraphicSelectedTitle = QStringLiteral("No Graphic Selected");
const QString kMustSelectText = QStringLiteral("Must select graphic first.");
const QString kDeleteQuestion = QStringLiteral("Are you sure you want to delete the graphic?");
const QString kErrorLoading = QStringLiteral("Error Loading");
// Each folder tree item keeps its full path under this role, and clicking the item reads the path
// back.
constexpr int kFolderPath = Qt::UserRole;

// Lists are as large as their places in the window, in twips.
QSize listPixels(int widthTwips, int heightTwips) {
    // Converts a rectangle at the origin, so only the width and height matter; a height of 0 is
    // passed where only the width is used.
    return pixelsOfTwips(QRect(0, 0, widthTwips, heightTwips)).size();
}

} // namespace

SelectGraphicDialog::SelectGraphicDialog(AppState& state, const QString& currentFile,
                                         const QStringList& namesInUse, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      graphicsPath_(state.paths.graphicsPath), namesInUse_(namesInUse) {
    setObjectName(QStringLiteral("frmSelectGraphics"));
    setWindowTitle(QStringLiteral("Select Graphic"));
    // Only okClicked clears this, so Cancel or any other close leaves it set, and SelectGraphic
    // then returns nullopt.
    state_.keys.isDialogCancelled = true;

    fraCopyGraphics = buildSourceFrame();
    fraGraphicsDirectory = buildGraphicsFrame();
    lblGraphicTypes = makeNamed<QLabel>(QStringLiteral("lblGraphicTypes"), this,
                                        QStringLiteral("JPG, GIF, BMP and PNG"));
    lblGraphicTypes->setAlignment(Qt::AlignCenter);
    lblGraphicTypes->setFixedWidth(listPixels(4815, 0).width());
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblGraphicTypes);
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraCopyGraphics);
    layout->addWidget(fraGraphicsDirectory);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The preview boxes' error labels are coloured too, so both frames must already have been
    // built by the calls above.
    SetColors(
        state_.options, *this, {lblDrive, lblDirectory, lblGraphics, lblGraphicTypes},
        {fraCopyGraphics, fraGraphicsDirectory, sourcePreview_->error(), graphicPreview_->error()});

    // The activated index maps straight into places_, because the box was filled from places_ in
    // the same order.
    connect(Drive1, &QComboBox::activated, this, &SelectGraphicDialog::placeChosen);
    // The list is rebuilt when a folder opens, so the click that opened it has to end first.
    connect(
        Dir1, &QTreeWidget::itemClicked, this,
        [this](QTreeWidgetItem* item) { openFolder(item->data(0, kFolderPath).toString()); },
        Qt::QueuedConnection);
    connect(
        Dir1, &QTreeWidget::itemActivated, this,
        [this](QTreeWidgetItem* item) { openFolder(item->data(0, kFolderPath).toString()); },
        Qt::QueuedConnection);
    // Moving the current file redraws the small preview. A change in the graphics list's selection
    // redraws the large one, except while LoadingControls is active.
    connect(File1, &QListWidget::currentRowChanged, this, &SelectGraphicDialog::previewSource);
    connect(lstGraphics, &QListWidget::itemSelectionChanged, this,
            &SelectGraphicDialog::previewGraphic);
    connect(cmdCopyPicture, &QPushButton::clicked, this, &SelectGraphicDialog::copyClicked);
    connect(cmdDelete, &QPushButton::clicked, this, &SelectGraphicDialog::deleteClicked);
    connect(cmdNoGraphic, &QPushButton::clicked, this, &SelectGraphicDialog::noGraphicClicked);
    connect(cmdOK, &QPushButton::clicked, this, &SelectGraphicDialog::okClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Nothing else makes the folder; it holds the business's pictures, so it is the owner's only.
    if (const FolderMaking made = makeGraphicsFolder(graphicsPath_); !made.isMade()) {
        state_.messages.warning(folderMakingMessage(made, graphicsPath_), kDiskErrorTitle);
    }
    openFolder(startingSourceFolder(state_.paths.installPath, QDir::homePath()));
    listGraphics(currentFile);
}

QGroupBox* SelectGraphicDialog::buildSourceFrame() {
    auto* frame = makeNamed<QGroupBox>(QStringLiteral("fraCopyGraphics"), this,
                                       QStringLiteral("Copy Graphics to Ovra Graphics Directory"));
    boldCaption(frame);
    lblDrive = makeNamed<QLabel>(QStringLiteral("lblDrive"), frame, QStringLiteral("Drive:"));
    Drive1 = makeNamed<QComboBox>(QStringLiteral("Drive1"), frame);
    // places_ is kept so the box index maps to a place, and placeOfFolder maps a folder back to
    // its index.
    places_ = browsePlaces(QDir::homePath());
    for (const BrowsePlace& place : places_) {
        Drive1->addItem(place.caption);
    }
    lblDirectory =
        makeNamed<QLabel>(QStringLiteral("lblDirectory"), frame, QStringLiteral("Directory:"));
    Dir1 = makeNamed<QTreeWidget>(QStringLiteral("Dir1"), frame);
    Dir1->setHeaderHidden(true);
    Dir1->setFixedSize(listPixels(4845, 1665));
    lblGraphics =
        makeNamed<QLabel>(QStringLiteral("lblGraphics"), frame, QStringLiteral("Graphics:"));
    File1 = makeNamed<QListWidget>(QStringLiteral("File1"), frame);
    File1->setFixedSize(listPixels(4845, 1650));
    cmdCopyPicture = makeNamed<QPushButton>(QStringLiteral("cmdCopyPicture"), frame,
                                            QStringLiteral("Copy to Ovra Graphics Directory"));
    sourcePreview_ =
        new PreviewBox(QStringLiteral("imgSmall"), QStringLiteral("lblErrorLoadingPicture"),
                       kErrorLoading, QSize(1650, 965), frame);

    auto* drive = new QHBoxLayout;
    drive->addWidget(lblDrive);
    drive->addWidget(Drive1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(drive);
    left->addWidget(lblDirectory);
    left->addWidget(Dir1);
    left->addStretch();
    auto* copy = new QHBoxLayout;
    copy->addWidget(cmdCopyPicture, 0, Qt::AlignTop);
    copy->addStretch();
    copy->addWidget(sourcePreview_);
    auto* files = new QVBoxLayout;
    files->addWidget(File1);
    files->addLayout(copy);
    auto* right = new QHBoxLayout;
    right->addWidget(lblGraphics, 0, Qt::AlignTop);
    right->addLayout(files);
    auto* layout = new QHBoxLayout(frame);
    layout->addLayout(left);
    layout->addLayout(right);
    return frame;
}

QGroupBox* SelectGraphicDialog::buildGraphicsFrame() {
    auto* frame = makeNamed<QGroupBox>(QStringLiteral("fraGraphicsDirectory"), this,
                                       QStringLiteral("Ovra Graphics Directory - ") +
                                           QDir::toNativeSeparators(graphicsPath_));
    boldCaption(frame);
    lstGraphics = makeNamed<QListWidget>(QStringLiteral("lstGraphics"), frame);
    lstGraphics->setFixedSize(listPixels(4845, 2400));
    cmdDelete =
        makeNamed<QPushButton>(QStringLiteral("cmdDelete"), frame, QStringLiteral("&Delete"));
    cmdNoGraphic = makeNamed<QPushButton>(QStringLiteral("cmdNoGraphic"), frame,
                                          QStringLiteral("&No Graphic"));
    graphicPreview_ =
        new PreviewBox(QStringLiteral("imgLarge"), QStringLiteral("lblErrorLoadingSelectedPicture"),
                       kErrorLoading, QSize(5160, 2940), frame);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdNoGraphic);
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(lstGraphics);
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(frame);
    layout->addLayout(left);
    layout->addWidget(graphicPreview_, 0, Qt::AlignTop);
    return frame;
}

// Shows a folder as the copy source: it rebuilds the folder tree, the file list and the small
// preview. The trailing slash lets the path be compared with the tree rows by prefix and by
// equality.
void SelectGraphicDialog::openFolder(const QString& folder) {
    sourceFolder_ = paths::withTrailingSlash(folder);
    Drive1->setCurrentIndex(placeOfFolder(places_, sourceFolder_));

    Dir1->clear();
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    std::vector<QTreeWidgetItem*> parents;
    QTreeWidgetItem* shown = nullptr;
    for (const FolderRow& row : folderRows(sourceFolder_)) {
        // The rows arrive in order with a depth, and the parent stack is cut to that depth so each
        // row hangs under the last row one level up. For example, rows at depths 0, 1, 2 and then
        // 1 put the second depth-1 row back under the depth-0 row.
        parents.resize(std::size_t(row.depth));
        auto* item =
            parents.empty() ? new QTreeWidgetItem(Dir1) : new QTreeWidgetItem(parents.back());
        item->setText(0, row.name);
        item->setData(0, kFolderPath, row.path);
        // Folders whose path starts the shown folder's path lie on the way down to it and get the
        // open-folder icon.
        const bool isTrail = sourceFolder_.startsWith(row.path);
        item->setIcon(0, isTrail ? open : closed);
        if (row.path == sourceFolder_) {
            shown = item;
        }
        parents.push_back(item);
    }
    Dir1->expandAll();
    Dir1->setCurrentItem(shown);
    Dir1->scrollToItem(shown);

    File1->clear();
    File1->addItems(pictureFiles(sourceFolder_));
    // The preview is cleared first; selecting row 0 then previews the first picture through
    // currentRowChanged.
    sourcePreview_->clear();
    if (File1->count() > 0) {
        File1->setCurrentRow(0);
    }
}

void SelectGraphicDialog::placeChosen(int index) {
    // index comes from the box, which holds exactly one entry per place.
    const QString place = places_[std::size_t(index)].path;
    if (QFileInfo(place).isDir() && QDir(place).isReadable()) {
        openFolder(place);
        return;
    }
    // A place that cannot be opened: back to the place of the folder shown, without a word.
    Drive1->setCurrentIndex(placeOfFolder(places_, sourceFolder_));
}

// Loads the current file from the source folder while the program is busy. With no current file,
// for example in an empty folder, the preview is only cleared.
void SelectGraphicDialog::previewSource() {
    const QListWidgetItem* item = File1->currentItem();
    if (!item) {
        sourcePreview_->clear();
        return;
    }
    BusyScope busy(state_);
    sourcePreview_->showLoaded(loadPicture(sourceFolder_ + item->text()));
}

// Refills the graphics list and selects a name in it. The list is refilled under LoadingControls,
// so the selection signals fired by clear and addItems do not preview anything. The selection made
// afterwards does fire previewGraphic, which previews the picture it selects.
void SelectGraphicDialog::listGraphics(const QString& selecting) {
    {
        BusyScope busy(state_);
        LoadingControls loading(state_);
        lstGraphics->clear();
        lstGraphics->addItems(pictureFiles(graphicsPath_));
    }
    graphicPreview_->clear();
    if (selecting.isEmpty()) {
        return;
    }
    // The name as written, else the first that differs only in letter case.
    QList<QListWidgetItem*> found = lstGraphics->findItems(selecting, Qt::MatchExactly);
    if (found.isEmpty()) {
        found = lstGraphics->findItems(selecting, Qt::MatchFixedString);
    }
    if (!found.isEmpty()) {
        lstGraphics->setCurrentItem(found.first());
    }
}

QString SelectGraphicDialog::selectedGraphic() const {
    const QList<QListWidgetItem*> selected = lstGraphics->selectedItems();
    // An empty string stands for "no graphic" in every caller, including okClicked.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void SelectGraphicDialog::previewGraphic() {
    // Set by the LoadingControls scopes in listGraphics, deleteClicked and noGraphicClicked, so
    // their list changes leave the preview alone.
    if (state_.windows.isLoadingControls) {
        return;
    }
    const QString name = selectedGraphic();
    if (name.isEmpty()) {
        graphicPreview_->clear();
        return;
    }
    BusyScope busy(state_);
    graphicPreview_->showLoaded(loadGraphic(graphicsPath_, name));
}

// Copies the picture chosen in the source list into the graphics folder. The checks run in this
// order: the source may not be the graphics folder itself, the list may not be empty, and the
// current file must also be selected. Then come the refusal check and the question, both only when
// a file would be replaced. After the copy, the list is refilled either way.
void SelectGraphicDialog::copyClicked() {
    if (paths::isSameFolder(sourceFolder_, graphicsPath_)) {
        state_.messages.warning(QStringLiteral("Cannot copy from Ovra Graphics Directory."),
                                QStringLiteral("Copy Not Allowed"));
        return;
    }
    if (File1->count() == 0) {
        state_.messages.warning(QStringLiteral("No graphics to copy."),
                                QStringLiteral("No Graphics"));
        return;
    }
    const QListWidgetItem* source = File1->currentItem();
    if (!source || !source->isSelected()) {
        state_.messages.warning(kMustSelectText, kNoGraphicSelectedTitle);
        return;
    }
    const QString name = source->text();
    const QString target = QDir(graphicsPath_).filePath(name);
    // QFileInfo::exists follows links, so a link that points at nothing reports false; isSymLink
    // still counts it as a file to replace.
    const bool isReplacing = QFileInfo::exists(target) || QFileInfo(target).isSymLink();
    if (const QString refusal =
            isReplacing ? graphicChangeRefusal(graphicsPath_, name, OthersFileUse::Replace)
                        : QString();
        !refusal.isEmpty()) {
        state_.messages.warning(refusal, kDiskErrorTitle);
        return;
    }
    if (isReplacing && !state_.messages.question(
                           QDir::toNativeSeparators(target) +
                               QStringLiteral(" already exists.\nDo you want to replace it?"),
                           QStringLiteral("Replace Graphic?"))) {
        return;
    }
    FileCopyResult copied;
    {
        BusyScope busy(state_);
        copied = copyGraphic(sourceFolder_, name, graphicsPath_, isReplacing);
    }
    if (!copied.ok) {
        state_.messages.warning(copyFailureMessage(copied, sourceFolder_ + name, target),
                                kDiskErrorTitle);
        // After a failed copy the list is refilled keeping the earlier selection rather than the
        // name that failed.
        listGraphics(selectedGraphic());
        return;
    }
    // Selecting the copied name also previews it, through previewGraphic.
    listGraphics(name);
}

void SelectGraphicDialog::deleteClicked() {
    if (lstGraphics->count() == 0) {
        state_.messages.warning(
            QStringLiteral("No graphics in the Ovra Graphics Directory to delete."),
            QStringLiteral("No Graphics to Delete"));
        return;
    }
    const QString name = selectedGraphic();
    if (name.isEmpty()) {
        state_.messages.warning(kMustSelectText, kNoGraphicSelectedTitle);
        return;
    }
    if (const QString refusal = graphicChangeRefusal(graphicsPath_, name, OthersFileUse::Delete);
        !refusal.isEmpty()) {
        state_.messages.warning(refusal, kDiskErrorTitle);
        return;
    }
    // The names in use are compared without letter case, so the stronger warning appears when the
    // case differs too.
    const bool isInUse = namesInUse_.contains(name, Qt::CaseInsensitive);
    const bool isSure =
        isInUse ? state_.messages.question(
                      kDeleteQuestion +
                          QStringLiteral("\n\nThe graphic has been selected for receipts, "
                                         "invoices and packing lists."),
                      QStringLiteral("Graphic Selected for Receipts"))
                : state_.messages.question(kDeleteQuestion, QStringLiteral("Delete Graphic?"));
    if (!isSure) {
        return;
    }
    // deleteGraphic returns 0 on success and an error code otherwise; after a failure the list is
    // refilled with the name kept selected.
    if (const int error = deleteGraphic(graphicsPath_, name); error != 0) {
        state_.messages.warning(graphicDeleteFailure(error, graphicsPath_, name), kDiskErrorTitle);
        listGraphics(name);
        return;
    }
    {
        LoadingControls loading(state_);
        // The selected item is the one whose name was checked above; it is removed under
        // LoadingControls, so the selection change does not reload a preview of a deleted file.
        delete lstGraphics->takeItem(lstGraphics->row(lstGraphics->selectedItems().first()));
        lstGraphics->clearSelection();
        lstGraphics->setCurrentItem(nullptr);
    }
    graphicPreview_->clear();
}

// Leaves nothing selected, so a following OK records an empty name, meaning no graphic.
void SelectGraphicDialog::noGraphicClicked() {
    {
        LoadingControls loading(state_);
        lstGraphics->clearSelection();
        lstGraphics->setCurrentItem(nullptr);
    }
    graphicPreview_->clear();
}

void SelectGraphicDialog::okClicked() {
    chosen_ = selectedGraphic();
    state_.keys.isDialogCancelled = false;
    accept();
}

// Returns nullopt when the dialog was cancelled; otherwise it returns what chosenFile gives, which
// may be empty.
std::optional<QString> SelectGraphic(AppState& state, const QString& currentFile,
                                     const QStringList& namesInUse, QWidget* parent) {
    SelectGraphicDialog dialog(state, currentFile, namesInUse, parent);
    RunModal(state, dialog);
    if (state.keys.isDialogCancelled) {
        return std::nullopt;
    }
    return dialog.chosenFile();
}

} // namespace ovra
