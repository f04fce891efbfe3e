/*
 * Describes the three reference lists that one list window serves: sources of sale, order methods
 * and countries. Each accessor builds its description once in a function-local static and returns
 * a reference that stays valid for the program's life. A description carries the table, the key
 * column, widget object names, captions and every message the window shows. It also holds the
 * fixed rows and in-use counts that DeleteRefusal walks in order. Countries differ by having a
 * state description instead of a status, count lines while editing, two fixed rows and five in-use
 * tests.
 */
#include "settings/ReferenceList.h"

namespace ovra {

namespace {

// Wraps two UTF-8 literals as a MessageText, which keeps the designated initializers below short.
MessageText message(const char* text, const char* title) {
    return {QString::fromUtf8(text), QString::fromUtf8(title)};
}

} // namespace

const ReferenceListDescription& SourceListDescription() {
    // Sources allow 30-character descriptions and carry a status, so the window offers a
    // show-inactive box. With no adding or changing count line, the count line stays blank while a
    // row is edited. Only OrderDetail is checked before a delete.
    static const ReferenceListDescription list{
        .window = WindowId::Source,
        .formName = QStringLiteral("frmSource"),
        .caption = QStringLiteral("Source of Sales"),
        .table = QStringLiteral("Source"),
        .keyColumn = QStringLiteral("SourceNumber"),
        .descriptionLimit = 30,
        .hasStatus = true,
        .listName = QStringLiteral("lstSourceCodes"),
        .countLabelName = QStringLiteral("lblSourceCodeCount"),
        .descriptionLabelName = QStringLiteral("lblSourceOfSale"),
        .descriptionCaption = QStringLiteral("Source of Sale:"),
        .showInactiveCaption = QStringLiteral("Show Inactive Source of Sales"),
        .singular = QStringLiteral("Source of Sale"),
        .plural = QStringLiteral("Source of Sales"),
        .changeEmpty =
            message("No Source of Sales on database to change.", "No Source of Sales on Database"),
        .deleteLastOne =
            message("Must have at least one Source of Sale.", "Cannot Delete Source of Sale"),
        .deleteEmpty =
            message("No Source of Sales on database to delete.", "No Source of Sales on Database"),
        .deleteQuestion = message("Are you sure you want to delete the Source of Sale?",
                                  "Delete Source of Sale?"),
        .blankDescription = message("Source of Sale cannot be blank.", "Invalid Source of Sale"),
        .duplicate = message("Source of Sale already on database.", "Duplicate Source of Sale"),
        .inUseTests = {{QStringLiteral("SELECT COUNT(*) FROM OrderDetail WHERE SourceNumber = ?"),
                        message("Cannot delete a Source of Sale that has been added to an "
                                "order.\n\nConsider changing status to Inactive.",
                                "Delete Source of Sale Not Allowed")}},
    };
    // Every call returns the same object; initialization of a function-local static runs once,
    // even when calls come from several threads.
    return list;
}

const ReferenceListDescription& OrderMethodListDescription() {
    // Order methods allow 20 characters and carry a status. Their use is counted in OrderHeader's
    // OrderMethod column, whose name differs from the key column.
    static const ReferenceListDescription list{
        .window = WindowId::OrderMethod,
        .formName = QStringLiteral("frmOrderMethod"),
        .caption = QStringLiteral("Order Methods"),
        .table = QStringLiteral("OrderMethod"),
        .keyColumn = QStringLiteral("OrderMethodNumber"),
        .descriptionLimit = 20,
        .hasStatus = true,
        .listName = QStringLiteral("lstOrderMethods"),
        .countLabelName = QStringLiteral("lblOrderMethodCount"),
        .descriptionLabelName = QStringLiteral("lblDescription"),
        .descriptionCaption = QStringLiteral("Order Method:"),
        .showInactiveCaption = QStringLiteral("Show Inactive Order Methods"),
        .singular = QStringLiteral("Order Method"),
        .plural = QStringLiteral("Order Methods"),
        .changeEmpty =
            message("No order methods on database to change.", "No Order Methods on Database"),
        .deleteLastOne =
            message("Must have at least one Order Method.", "Cannot Delete Order Method"),
        .deleteEmpty =
            message("No order methods on database to delete.", "No Order Methods on Database"),
        .deleteQuestion =
            message("Are you sure you want to delete the Order Method?", "Delete Order Method?"),
        .blankDescription = message("Order Method cannot be blank.", "Invalid Order Method"),
        .duplicate = message("Order Method already on database.", "Duplicate Order Method"),
        .inUseTests = {{QStringLiteral("SELECT COUNT(*) FROM OrderHeader WHERE OrderMethod = ?"),
                        message("Cannot delete an Order Method that has been added to an "
                                "order.\n\nConsider changing status to Inactive.",
                                "Delete Order Method Not Allowed")}},
    };
    return list;
}

// The shared refusal for the four in-use tests whose message names no table. It is built on each
// call, but only the first call's copy goes into the static list.
const ReferenceListDescription& CountryListDescription() {
    // Addresses other than customers' carry a country too, and so does the home-country option:
    // deleting a country any of them uses would leave an address without one.
    const MessageText inUse =
        message("Cannot delete a Country that is in use.", "Delete Country Not Allowed");
    // Countries have no status, so every row loads as active and there is no show-inactive
    // caption. The state description is selected, saved and checked with blankStateDescription.
    // Rows 1 and 2 are refused by the fixed-row check before any count runs.
    static const ReferenceListDescription list{
        .window = WindowId::Country,
        .formName = QStringLiteral("frmCountry"),
        .caption = QStringLiteral("Countries"),
        .table = QStringLiteral("Country"),
        .keyColumn = QStringLiteral("CountryNumber"),
        .descriptionLimit = 20,
        .hasStateDescription = true,
        .listName = QStringLiteral("lstCountries"),
        .countLabelName = QStringLiteral("lblCountryCount"),
        .descriptionLabelName = QStringLiteral("lblDescription"),
        .descriptionCaption = QStringLiteral("Country:"),
        .singular = QStringLiteral("Country"),
        .plural = QStringLiteral("Countries"),
        .addingCountLine = QStringLiteral("Add Country"),
        .changingCountLine = QStringLiteral("Change Country"),
        .changeEmpty = message("No countries on database to change.", "No Countries on Database"),
        .deleteLastOne = message("Must have at least one Country.", "Cannot Delete Country"),
        .deleteEmpty = message("No countries on database to delete.", "No Countries on Database"),
        .deleteQuestion =
            message("Are you sure you want to delete the selected Country?", "Delete Country?"),
        .blankDescription = message("Country cannot be blank.", "Invalid Country"),
        .blankStateDescription =
            message("State/Prov Description cannot be blank.\n\nExamples:\n\n   State\n"
                    "   Province\n   State/Prov\n   District\n",
                    "Invalid State/Prov Description"),
        .duplicate = message("Country already on database.", "Duplicate Country"),
        .fixedRows = {{1, message("Cannot delete the United States.",
                                  "Cannot Delete the United States")},
                      {2, message("Cannot delete Canada.", "Cannot Delete Canada")}},
        .inUseTests =
            {{QStringLiteral("SELECT COUNT(*) FROM Customer WHERE CountryNumber = ?"),
              message("Cannot delete a Country that has been added to a Customer.",
                      "Delete Country Not Allowed")},
             {QStringLiteral("SELECT COUNT(*) FROM Company WHERE CountryNumber = ?"), inUse},
             {QStringLiteral("SELECT COUNT(*) FROM Contact WHERE CountryNumber = ?"), inUse},
             {QStringLiteral("SELECT COUNT(*) FROM OrderShipTo WHERE CountryNumber = ?"), inUse},
             {QStringLiteral("SELECT COUNT(*) FROM NumberOptions WHERE OptionNumber = 11 "
                             "AND Option = ?"),
              inUse}},
    };
    // All three accessors return their static this way, so callers may keep the reference.
    return list;
}

} // namespace ovra
