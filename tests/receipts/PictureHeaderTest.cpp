#include "receipts/PictureHeader.h"

#include "TestRegistry.h"

#include <QTest>
#include <QtEndian>

using namespace ovra;

namespace {

// A BMP of a file header and an info header (54 bytes) stating its pixels, followed by `pixels`
// bytes.
QByteArray bmp(qint32 width, qint32 height, quint16 bitsPerPixel, int pixels) {
    QByteArray bytes(54 + pixels, '\0');
    char* at = bytes.data();
    at[0] = 'B';
    at[1] = 'M';
    qToLittleEndian<quint32>(quint32(bytes.size()), at + 2);
    qToLittleEndian<quint32>(54, at + 10);
    qToLittleEndian<quint32>(40, at + 14);
    qToLittleEndian<qint32>(width, at + 18);
    qToLittleEndian<qint32>(height, at + 22);
    qToLittleEndian<quint16>(1, at + 26);
    qToLittleEndian<quint16>(bitsPerPixel, at + 28);
    return bytes;
}

} // namespace

// Whether a picture file holds every part its header promises, as the receipt's pictures are
// judged before they are decoded.
class PictureHeaderTest : public QObject {
    Q_OBJECT

private slots:
    void aBmpIsCompleteWhenItHoldsThePixelsItStates_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::newRow("1 x 1 at 24 bits with its row") << bmp(1, 1, 24, 4) << true;
        QTest::newRow("2 x 2 at 24 bits, a row short") << bmp(2, 2, 24, 8) << false;
        QTest::newRow("2^31-1 a side at 65,535 bits, in 54 bytes")
            << bmp(2147483647, 2147483647, 65535, 0) << false;
        QTest::newRow("-2^31 wide at 65,535 bits, in 54 bytes")
            << bmp(-2147483647 - 1, 1, 65535, 0) << false;
    }
    void aBmpIsCompleteWhenItHoldsThePixelsItStates() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, complete);
        QCOMPARE(readPictureHeader("bmp", bytes).isComplete, complete);
    }
};

OVRA_TEST(PictureHeaderTest)
#include "PictureHeaderTest.moc"
