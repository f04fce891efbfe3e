#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;

namespace ovra {

struct LoadedPicture;

// The previews of the receipt pictures in the dialogs, whose places are measured in twips as the
// documents' are, at 15 twips a pixel.
QRect pixelsOfTwips(const QRect& twips);

// Shows the picture in the image label, drawn stretched over the label's new place.
void showPicture(QLabel& image, const QImage& picture, const QRect& pixels);

// What a preview shows in place of a picture that cannot be used: "Error Loading" and the
// reason beneath it.
QString errorLoadingText(const QString& refusal);

// A preview box of the graphics folder dialog: the picture fitted into the box, enlarged or
// reduced, and centred; or, in its place, its error label.
class PreviewBox : public QWidget {
public:
    // The box of the given size in twips, holding the image and error labels of these names.
    PreviewBox(const QString& imageName, const QString& errorName, const QString& errorCaption,
               QSize twips, QWidget* parent);

    void showLoaded(const LoadedPicture& picture);
    // Neither the picture nor the error.
    void clear();

    QLabel* image() const { return image_; }
    QLabel* error() const { return error_; }

private:
    QSize twips_;
    QLabel* image_;
    QLabel* error_;
};

} // namespace ovra
