#include <QCoreApplication>
#include <QFile>
#include <cstdio>

// Usage: ovra-make-data <zipcodes.csv> <output folder>
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: ovra-make-data <zipcodes.csv> <output folder>\n");
        return 2;
    }
    QFile(args[2] + QStringLiteral("/Ovra60db.shell")).open(QIODevice::WriteOnly);
    QFile(args[2] + QStringLiteral("/ZipCodes.mdb")).open(QIODevice::WriteOnly);
    return 0;
}
