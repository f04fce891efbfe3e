#pragma once

#include <QString>
#include <QStringList>

namespace ovra {

// What the home screen shows of the user's company.
struct HomeScreenContent {
    QString companyName;   // the first line of the address block; a blank when there is none
    QStringList infoLines; // up to seven further lines: address, phone, fax, e-mail, web site
    bool isNewCompanyHint = false; // the company still carries the new database's name
    QString dateText;              // "Wednesday, January 5th, 2005"
};

} // namespace ovra
