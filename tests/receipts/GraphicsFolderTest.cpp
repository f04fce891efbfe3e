/*
 * Exercises the graphics-folder helpers on a temporary install folder: listing pictures, making
 * the folder, copying pictures in, deleting them and building the folder-browse rows. Each slot
 * uses its own subfolder of the one temporary directory, so the slots don't see each other's
 * files. Failures come back as errno values, which the tests compare directly.
 */
#include "receipts/GraphicsFolder.h"

#include "TestPictures.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>

using namespace ovra;
using namespace ovra::test;

// The graphics folder and the source folders without a window.
class GraphicsFolderTest : public QObject {
    Q_OBJECT

    QTemporaryDir install_;
    QString path(const QString& name) const { return install_.filePath(name); }

private slots:
    void picturesAreListedByNameWithAnyCaseOfEnding() {
        const QString folder = path("pictures/");
        // A folder named like a picture, text files and a name without an ending must all be left
        // out.
        QDir().mkpath(folder + "Sub.png");
        for (const char* name : {"b.PNG", "A.jpg", "c.Gif", "a.bmp", "D.JPEG", "notes.txt", "e"}) {
            QVERIFY(writeText(folder + name, "x"));
        }
        // A link to a picture is listed like any picture file.
        QFile::link(folder + "b.PNG", folder + "link.png");
        // The listing is sorted without regard to case, so a.bmp comes before A.jpg.
        QCOMPARE(pictureFiles(folder),
                 QStringList({"a.bmp", "A.jpg", "b.PNG", "c.Gif", "D.JPEG", "link.png"}));
    }

    void theGraphicsFolderIsMadeForItsOwnerOnly() {
        const QString graphics = path("made/Graphics/");
        QVERIFY(makeGraphicsFolder(graphics).isMade());
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(graphics).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
        // Making the folder a second time, when it already exists, still reports success.
        QVERIFY(makeGraphicsFolder(graphics).isMade());
    }

    void copyingBringsAPictureInOrReplacesItWhole() {
        const QString graphics = path("copy/Graphics/");
        QDir().mkpath(graphics);
        QVERIFY(writePicture(path("copy/logo.png"), PictureFormat::Png, {4, 4}, 96, Qt::red));
        FileCopyResult copied = copyGraphic(path("copy/"), "logo.png", graphics, false);
        QVERIFY(copied.ok && copied.copied);
        QVERIFY(QFile::exists(graphics + "logo.png"));

        QVERIFY(writeText(path("copy/logo.png"), "new"));
        copied = copyGraphic(path("copy/"), "logo.png", graphics, false);
        // A copy over an existing file is only made when replacing is asked for.
        QVERIFY(copied.ok && !copied.copied); // a new copy never replaces
        copied = copyGraphic(path("copy/"), "logo.png", graphics, true);
        QVERIFY(copied.ok && copied.copied);
        QFile replaced(graphics + "logo.png");
        QVERIFY(replaced.open(QIODevice::ReadOnly));
        QCOMPARE(replaced.readAll(), QByteArray("new"));

        copied = copyGraphic(path("copy/"), "gone.png", graphics, false);
        QVERIFY(!copied.ok);
        // A missing source fails with ENOENT, flagged as the source's fault, and leaves no file
        // behind.
        QVERIFY(copied.failedOnSource);
        QCOMPARE(copied.systemError, ENOENT);
        QVERIFY(!QFile::exists(graphics + "gone.png"));
    }

    void deletingRemovesALinkNeverItsTargetAndStaysInTheFolder() {
        const QString graphics = path("delete/Graphics/");
        QDir().mkpath(graphics);
        QVERIFY(writeText(path("delete/kept.png"), "x"));
        QVERIFY(QFile::link(path("delete/kept.png"), graphics + "link.png"));
        // Deleting a link returns 0 and removes only the link.
        QCOMPARE(deleteGraphic(graphics, "link.png"), 0);
        QVERIFY(!QFileInfo(graphics + "link.png").isSymLink());
        QVERIFY(QFile::exists(path("delete/kept.png")));

        // Names with a path part, an empty name and ".." are refused with EINVAL before anything
        // is touched.
        for (const char* name : {"../kept.png", "", "..", "a/b.png"}) {
            QCOMPARE(deleteGraphic(graphics, name), EINVAL);
        }
        QVERIFY(QFile::exists(path("delete/kept.png")));
        QCOMPARE(deleteGraphic(graphics, "missing.png"), ENOENT);
    }

    void theFolderListShowsTheTrailAndTheSubfolders() {
        const QString folder = path("trail/");
        QDir().mkpath(folder + "beta");
        QDir().mkpath(folder + "Alpha");
        QDir().mkpath(folder + ".hidden");
        // The rows run from the root down through each part of the path, then list the visible
        // subfolders, hidden ones left out.
        const std::vector<FolderRow> rows = folderRows(folder);
        const QStringList parts = folder.split('/', Qt::SkipEmptyParts);
        // One row per path part, plus the root and two visible subfolders.
        QCOMPARE(int(rows.size()), parts.size() + 3);
        QCOMPARE(rows.front().path, QStringLiteral("/"));
        const FolderRow& shown = rows[std::size_t(parts.size())];
        QCOMPARE(shown.path, folder);
        QCOMPARE(shown.depth, int(parts.size()));
        // Subfolders are sorted ignoring case, so Alpha comes before beta, one level deeper than
        // the shown folder.
        QCOMPARE(rows[rows.size() - 2].name, QStringLiteral("Alpha"));
        QCOMPARE(rows.back().path, folder + "beta/");
        QCOMPARE(rows.back().depth, int(parts.size()) + 1);

        const std::vector<BrowsePlace> places{{"Home", path("trail/")}, {"/", "/"}};
        // A folder inside the first place gives that place's index, while one outside it falls to
        // the root place.
        QCOMPARE(placeOfFolder(places, folder + "beta/"), 0);
        QCOMPARE(placeOfFolder(places, "/usr/"), 1);
        // A missing first choice falls back to the second folder, and an existing one is used as
        // given.
        QCOMPARE(startingSourceFolder(path("missing/"), folder), folder);
        QCOMPARE(startingSourceFolder(folder, path("elsewhere/")), folder);
    }
};

OVRA_TEST(GraphicsFolderTest)
#include "GraphicsFolderTest.moc"
