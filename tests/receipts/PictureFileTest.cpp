/*
 * Writes pictures of known size, format and resolution into a temporary folder, then checks what
 * loadPicture, graphicFilePath, loadGraphic and PictureCache make of them. The folder lives as
 * long as the test object, so every data row sees the same files. Accepted pictures must come back
 * with an empty refusal, their pixels and a size in twips. Refused ones must come back with their
 * reason and a null image. The graphics-folder and cache checks work on real files, including
 * links and a file rewritten in place.
 */
#include "receipts/PictureFile.h"

#include "TestPictures.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

// Registers PictureFormat with the meta-type system, which QTest::addColumn needs before the enum
// can be a data column.
Q_DECLARE_METATYPE(ovra::test::PictureFormat)

// Picture files as the receipts read them: sizes in twips from the file's resolution, and the
// files refused, each with its reason, before they are decoded.
class PictureFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Every file the tests write or load lives in folder_, a temporary directory kept for the
    // whole run of the test object, so rows may overwrite the same names.
    QString path(const QString& name) const { return folder_.filePath(name); }

private slots:
    // Each row is a 60 x 30 picture, and the expected size is pixels times 1440 over the
    // resolution: 60 x 1440 / 96 = 900 and 60 x 1440 / 300 = 288.
    void aPictureHasItsSizeInTwips_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<PictureFormat>("format");
        QTest::addColumn<int>("dotsPerInch");
        QTest::addColumn<QSize>("twips");
        // 60 x 30 pixels: 15 twips a pixel at 96 dpi, 4.8 at 300.
        QTest::newRow("BMP 96") << "a.bmp" << PictureFormat::Bmp << 96 << QSize(900, 450);
        // The upper-case extension shows that the case of the name does not decide whether the
        // file is read.
        QTest::newRow("BMP 300") << "b.BMP" << PictureFormat::Bmp << 300 << QSize(288, 144);
        // The GIF is written at 300 dpi but is expected at the 96 dpi size, 900 x 450, since the
        // format states no resolution.
        QTest::newRow("GIF states none") << "c.gif" << PictureFormat::Gif << 300 << QSize(900, 450);
        QTest::newRow("JPEG 96") << "d.jpg" << PictureFormat::Jpeg << 96 << QSize(900, 450);
        QTest::newRow("JPEG 300") << "e.JPG" << PictureFormat::Jpeg << 300 << QSize(288, 144);
        QTest::newRow("PNG 96") << "f.png" << PictureFormat::Png << 96 << QSize(900, 450);
        QTest::newRow("PNG 300") << "g.png" << PictureFormat::Png << 300 << QSize(288, 144);
        // Resolutions outside what the loader accepts fall back to 96, giving the same 900 x 450
        // as the 96 dpi rows.
        QTest::newRow("PNG 10 dpi counts as 96")
            << "h.png" << PictureFormat::Png << 10 << QSize(900, 450);
        QTest::newRow("PNG 3000 dpi counts as 96")
            << "i.png" << PictureFormat::Png << 3000 << QSize(900, 450);
    }
    void aPictureHasItsSizeInTwips() {
        QFETCH(QString, name);
        QFETCH(PictureFormat, format);
        QFETCH(int, dotsPerInch);
        QFETCH(QSize, twips);
        QVERIFY(writePicture(path(name), format, QSize(60, 30), dotsPerInch, Qt::darkCyan));
        const LoadedPicture picture = loadPicture(path(name));
        // An empty refusal is how an accepted picture is told apart from a refused one.
        QCOMPARE(picture.refusal, QString());
        QCOMPARE(picture.twips, twips);
        // The decoded image keeps its pixel size; only the twips depend on the resolution.
        QCOMPARE(picture.image.size(), QSize(60, 30));
        // Only the green channel of the centre pixel is compared, enough to show the written
        // colour was decoded and not just the header read.
        QCOMPARE(QColor(picture.image.pixel(30, 15)).green(), QColor(Qt::darkCyan).green());
    }

    // Each refusal text is matched in full, numbers and punctuation included, so changing a
    // message's wording breaks these rows.
    void aFileThatCannotBeUsedSaysWhy_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("missing") << "missing.png"
                                 << "File not found.";
        QTest::newRow("text named .jpg") << "notes.jpg"
                                         << "Not a picture.";
        QTest::newRow("another format") << "icon.png"
                                        << "Not a picture.";
        QTest::newRow("JPEG cut short") << "cut.jpg"
                                        << "The picture is cut short.";
        QTest::newRow("PNG cut short") << "cut.png"
                                       << "The picture is cut short.";
        QTest::newRow("GIF cut short") << "cut.gif"
                                       << "The picture is cut short.";
        QTest::newRow("BMP cut short") << "cut.bmp"
                                       << "The picture is cut short.";
        // 30,000 x 30,000 is 900 million pixels and 8,000 x 6,000 is 48 million; both are expected
        // to be refused from the stated size.
        QTest::newRow("claims 30,000 pixels a side") << "claims.png"
                                                     << "Too large: 30,000 x 30,000 pixels.";
        QTest::newRow("claims 8,000 x 6,000 pixels") << "claims48.png"
                                                     << "Too large: 8,000 x 6,000 pixels.";
        // damaged.png claims only 4 x 4, so it passes the size check and the refusal has to come
        // from its pixel data.
        QTest::newRow("pixel data damaged") << "damaged.png"
                                            << "The picture is damaged.";
        // 51 x 1024 x 1024 bytes is reported as 51 MB, just over the 50 MB limit the row name
        // states.
        QTest::newRow("over 50 MB on disk") << "huge.bmp"
                                            << "Too large: 51 MB on disk.";
    }
    void aFileThatCannotBeUsedSaysWhy() {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        // All fixtures are rebuilt for every row, since the row only picks which one is loaded.
        const QSize small(60, 30);
        writeText(path("notes.jpg"), "not a picture at all\n");
        // A real ICO file under a .png name must be refused as not a picture rather than decoded
        // by its content.
        QImage(small, QImage::Format_RGB32).save(path("icon.png"), "ICO");
        for (const auto& [file, format] :
             {std::pair{"cut.jpg", PictureFormat::Jpeg}, std::pair{"cut.png", PictureFormat::Png},
              std::pair{"cut.gif", PictureFormat::Gif}, std::pair{"cut.bmp", PictureFormat::Bmp}}) {
            QVERIFY(writePicture(path(file), format, small, 96, Qt::red));
            // Each cut file starts as a valid 60 x 30 picture, so the refusal can only come from
            // the lost tail.
            QVERIFY(cutShort(path(file)));
        }
        QVERIFY(writePngClaiming(path("claims.png"), QSize(30000, 30000)));
        QVERIFY(writePngClaiming(path("claims48.png"), QSize(8000, 6000)));
        QVERIFY(writePngClaiming(path("damaged.png"), QSize(4, 4)));
        QVERIFY(writePicture(path("huge.bmp"), PictureFormat::Bmp, small, 96, Qt::red));
        QFile huge(path("huge.bmp"));
        QVERIFY(huge.resize(51LL * 1024 * 1024)); // sparse: no disk is filled

        const LoadedPicture picture = loadPicture(path(name));
        QCOMPARE(picture.refusal, refusal);
        // A refused picture carries no partial image, and isUsable agrees with the refusal.
        QVERIFY(picture.image.isNull());
        QVERIFY(!picture.isUsable());
    }

    // A name counts only when it is a single file name inside the folder; it need not exist, as
    // the missing row shows.
    void onlyBareNamesInTheGraphicsFolderCount_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("counts");
        QTest::newRow("bare name") << "logo.png" << true;
        QTest::newRow("missing bare name") << "gone.png" << true;
        QTest::newRow("link inside the folder") << "inside.png" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("parent folder") << "../outside.png" << false;
        QTest::newRow("with a folder") << "sub/logo.png" << false;
        QTest::newRow("backslash") << "sub\\logo.png" << false;
        // An absolute path is refused even though it names a real file.
        QTest::newRow("absolute") << folder_.filePath("outside.png") << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        // escape.png is a link in the folder that points outside it, so links are expected to be
        // judged by where they lead.
        QTest::newRow("link leading outside") << "escape.png" << false;
    }
    void onlyBareNamesInTheGraphicsFolderCount() {
        QFETCH(QString, name);
        QFETCH(bool, counts);
        // The trailing slash lets graphics + name build the expected path directly.
        const QString graphics = path("Graphics/");
        QDir().mkpath(graphics + "sub");
        QVERIFY(writePicture(graphics + "logo.png", PictureFormat::Png, {8, 8}, 96, Qt::red));
        QVERIFY(writePicture(graphics + "sub/logo.png", PictureFormat::Png, {8, 8}, 96, Qt::red));
        QVERIFY(writePicture(path("outside.png"), PictureFormat::Png, {8, 8}, 96, Qt::red));
        // inside.png leads to logo.png in the same folder; escape.png leads to outside.png, one
        // level up.
        QFile::link(graphics + "logo.png", graphics + "inside.png");
        QFile::link(path("outside.png"), graphics + "escape.png");

        const std::optional<QString> file = graphicFilePath(graphics, name);
        QCOMPARE(file.has_value(), counts);
        if (counts) {
            // The returned path is the folder joined with the name as given, not the resolved link
            // target.
            QCOMPARE(*file, graphics + name);
        } else {
            // Every refused name loads with the same refusal, whatever made it refused.
            QCOMPARE(loadGraphic(graphics, name).refusal,
                     QStringLiteral("Not a file of the graphics folder."));
        }
    }

    void theCacheDecodesOnceWhileTheFileStaysTheSame() {
        const QString logo = path("cached.png");
        PictureCache cache;
        // A missing file is refused, and that refusal does not stop the cache from reading the
        // file once it is written.
        QCOMPARE(cache.picture(logo).refusal, QStringLiteral("File not found."));
        QVERIFY(writePicture(logo, PictureFormat::Png, {20, 10}, 96, Qt::red));
        const LoadedPicture first = cache.picture(logo);
        QVERIFY(first.isUsable());
        // Equal cacheKey values mean the second call handed back the same decoded image data
        // instead of decoding again.
        QCOMPARE(cache.picture(logo).image.cacheKey(), first.image.cacheKey());

        QVERIFY(writePicture(logo, PictureFormat::Png, {40, 10}, 96, Qt::blue));
        const LoadedPicture changed = cache.picture(logo);
        // The rewritten file is 40 x 10 at 96 dpi, so 40 x 15 = 600 and 10 x 15 = 150 twips; the
        // new size shows the change was noticed.
        QCOMPARE(changed.twips, QSize(600, 150));
        QVERIFY(changed.image.cacheKey() != first.image.cacheKey());
    }
};

OVRA_TEST(PictureFileTest)
#include "PictureFileTest.moc"
