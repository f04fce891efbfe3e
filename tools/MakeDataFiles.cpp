#include "platform/Clock.h"
#include "platform/DatabaseError.h"
#include "schema/TemplateDatabase.h"
#include "schema/ZipCodeDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <stdexcept>

// Makes the installation's data files: the company template "Ovra60db.shell", which holds the
// sample company, and the zip-code database "ZipCodes.mdb".
// Usage: ovra-make-data <zipcodes.csv> <output folder>
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: ovra-make-data <zipcodes.csv> <output folder>\n");
        return 2;
    }
    const QString folder = args[2] + QLatin1Char('/');
    try {
        const QString templatePath = folder + QStringLiteral("Ovra60db.shell");
        const QString partial = templatePath + QStringLiteral(".partial");
        QFile::remove(partial);
        ovra::createTemplateDatabase(partial, ovra::SystemClock());
        QFile::remove(templatePath);
        if (!QFile::rename(partial, templatePath)) {
            throw std::runtime_error("cannot write the template database");
        }
        ovra::schema::createZipCodeDatabase(args[1], folder + QStringLiteral("ZipCodes.mdb"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ovra-make-data: %s\n", error.what());
        return 1;
    }
    return 0;
}
