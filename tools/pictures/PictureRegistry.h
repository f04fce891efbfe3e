#pragma once

#include <QImage>
#include <functional>

namespace ovra::pictures {

class PictureSession;

using PictureMaker = std::function<QImage(PictureSession&)>;

// Each picture registers itself once, under the file name it is saved as in docs/.
struct PictureRegistration {
    PictureRegistration(const char* fileName, PictureMaker maker);
};

} // namespace ovra::pictures

// Defines a picture: the body receives a PictureSession `session`, started on a fresh sample
// company, and returns the image to save as fileName.
//     OVRA_PICTURE(backupWindow, "backup-window.png") { ... return session.grabShownChild(); }
#define OVRA_PICTURE(name, fileName)                                                               \
    static QImage name(ovra::pictures::PictureSession& session);                                   \
    static const ovra::pictures::PictureRegistration name##Registration(fileName, name);           \
    static QImage name(ovra::pictures::PictureSession& session)
