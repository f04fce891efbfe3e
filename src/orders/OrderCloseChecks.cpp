#include "orders/OrderCloseChecks.h"

#include "core/DateFormatting.h"
#include "orders/NewOrderDefaults.h"

namespace ovra {

namespace {

constexpr int kShipDateWarningDays = 100;
constexpr int kOrderDateWarningDays = 100;
constexpr int kOrderDateYearDays = 366;
constexpr int kOrderDateLaterDays = 30;
const Currency kShippingLimit = Currency::fromCents(100000);
const QString kDateWarningTitle = QStringLiteral("Order Date Warning");
const QString kOptionsRemedy = QStringLiteral("\n\nDefault can be set in Options");

class Checks {
public:
    Checks(const CloseForm& form, CloseVerdict& verdict) : form_(form), verdict_(verdict) {}

    void tell(const QString& text, const QString& title) {
        verdict_.messages.push_back({text, title});
    }

    bool refuse(const QString& text, const QString& title, CloseControl focus = CloseControl::None,
                CloseControl reset = CloseControl::None) {
        tell(text, title);
        verdict_.path = ClosePath::Refused;
        verdict_.focus = focus;
        verdict_.reset = reset;
        return false;
    }

    // Steps 1 to 4: the order number and the order date.
    bool numberAndDate(const std::function<bool(qint64)>& isNumberTaken) {
        const qint64 typed = typedOrderNumber(form_.orderNumberText);
        verdict_.orderNumber = typed;
        const bool changed = typed != form_.currentNumber;
        if (typed == 0 || (changed && (typed > kHighestTypedOrderNumber || isNumberTaken(typed)))) {
            return refuse(orderNumberRefusalText(typed), QLatin1String(kInvalidOrderNumberTitle),
                          CloseControl::None, CloseControl::OrderNumber);
        }
        return orderDate();
    }

    bool orderDate() {
        const std::optional<QDate> date = typedDay(form_.orderDateText);
        if (!date) {
            return refuse(orderDateRefusalText(form_.orderDateAtOpen),
                          QLatin1String(kInvalidOrderDateTitle), CloseControl::None,
                          CloseControl::OrderDate);
        }
        verdict_.orderDate = *date;
        return true;
    }

    bool paidDate() {
        if (form_.paidDate && *form_.paidDate < verdict_.orderDate) {
            return refuse(QStringLiteral("Paid Date cannot be earlier than Order Date."),
                          QStringLiteral("Invalid Paid Date"));
        }
        return true;
    }

    // Steps 6 and 7: the ship date and the shipped status agree.
    bool shipping() {
        verdict_.shippedStatus = form_.shippedStatus;
        const bool shippedYes = form_.shippedStatus == int(ShippedStatus::Yes);
        if (!form_.shipDateText.trimmed().isEmpty()) {
            const std::optional<QDate> shipDate = typedDay(form_.shipDateText);
            const QString title = QStringLiteral("Invalid Ship Date");
            if (!shipDate) {
                return refuse(QStringLiteral("Ship Date is not a valid date."), title,
                              CloseControl::ShipDate);
            }
            if (*shipDate < verdict_.orderDate) {
                return refuse(QStringLiteral("Ship Date cannot be earlier than Order Date."), title,
                              CloseControl::ShipDate);
            }
            verdict_.shipDate = shipDate;
            if (verdict_.orderDate.daysTo(*shipDate) > kShipDateWarningDays) {
                tell(QStringLiteral("WARNING: Ship Date is over 100 days from Order Date."),
                     QStringLiteral("Ship Date Warning"));
            }
            if (form_.shippedStatus == int(ShippedStatus::No) ||
                form_.shippedStatus == int(ShippedStatus::NotApplicable)) {
                tell(QStringLiteral("Shipped was not selected but a Ship Date was entered so "
                                    "Shipped assumed."),
                     QStringLiteral("Shipped Not Selected"));
                verdict_.shippedSetToYes = true;
                verdict_.shippedStatus = int(ShippedStatus::Yes);
            }
        } else if (shippedYes) {
            tell(QStringLiteral("No Ship Date entered. Will default to Order Date."),
                 QStringLiteral("No Ship Date"));
            verdict_.shipDateSetToOrderDate = true;
            verdict_.shipDate = verdict_.orderDate;
        }
        verdict_.isShippedChanged = verdict_.shippedStatus != form_.shippedStatusAtOpen;
        return true;
    }

    // Steps 9 to 11.
    bool saveChecks() {
        const QString shippingTitle = QStringLiteral("Invalid Shipping Amount");
        if (!amountChecks(form_.shipping, shippingTitle, CloseControl::Shipping)) {
            return false;
        }
        if (*form_.shipping.amount >= kShippingLimit) {
            return refuse(QStringLiteral("Shipping must be less than 1000."), shippingTitle,
                          CloseControl::Shipping);
        }
        if (!amountChecks(form_.tax, QStringLiteral("Invalid Tax Amount"), CloseControl::Tax)) {
            return false;
        }
        if (!form_.sourceSelected) {
            return refuse(QStringLiteral("Must select Source of Sale.") + kOptionsRemedy,
                          QStringLiteral("No Source of Sale"));
        }
        if (!form_.orderMethodSelected) {
            return refuse(QStringLiteral("Must select Order Method.") + kOptionsRemedy,
                          QStringLiteral("No Order Method"));
        }
        return true;
    }

    // A tax or shipping box holds an amount. A negative one, typed or worked out, is a refund on
    // a return.
    bool amountChecks(const BoxAmount& box, const QString& title, CloseControl control) {
        if (!box.amount) {
            return refuse(QLatin1String(kEnterAnAmountText), title, control);
        }
        return true;
    }

    // Step 13: warnings only.
    void orderDateWarnings() {
        const qint64 daysEarlier = verdict_.orderDate.daysTo(form_.orderDateAtOpen);
        if (form_.kind == OrderDialogKind::NewOrder) {
            if (daysEarlier >= kOrderDateYearDays) {
                tell(QStringLiteral("WARNING: The Order Date is over one year earlier than the "
                                    "current date."),
                     kDateWarningTitle);
            } else if (daysEarlier > kOrderDateWarningDays) {
                tell(QStringLiteral("WARNING: The Order Date is over 100 days earlier than the "
                                    "current date."),
                     kDateWarningTitle);
            }
            if (daysEarlier < -kOrderDateLaterDays) {
                tell(QStringLiteral("WARNING: The Order Date is over 30 days later than the "
                                    "current date."),
                     kDateWarningTitle);
            }
        } else if (daysEarlier > kOrderDateWarningDays || daysEarlier < -kOrderDateWarningDays) {
            tell(QStringLiteral("WARNING: The Order Date has changed by over 100 days."),
                 kDateWarningTitle);
        }
    }

    void afterSave() {
        if (form_.total < Currency() && form_.shipping.amount.value_or(Currency()) > Currency()) {
            verdict_.afterSave =
                CloseMessage{QStringLiteral("WARNING: Shipping charged to order with negative "
                                            "amount."),
                             QStringLiteral("Shipping Charge Warning")};
        }
    }

private:
    const CloseForm& form_;
    CloseVerdict& verdict_;
};

} // namespace

std::optional<QDate> typedDay(const QString& text) {
    const std::optional<QDateTime> parsed = ParseUserDate(text.trimmed());
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->date();
}

qint64 typedOrderNumber(const QString& text) {
    qint64 value = 0;
    for (const QChar c : text.trimmed()) {
        if (!c.isDigit() || value > kHighestTypedOrderNumber * 10) {
            break;
        }
        value = value * 10 + c.digitValue();
    }
    return value;
}

QString orderNumberRefusalText(qint64 typedNumber) {
    QString first;
    if (typedNumber == 0) {
        first = QStringLiteral("Order Number cannot be zero or blank.");
    } else if (typedNumber > kHighestTypedOrderNumber) {
        first = QStringLiteral("Order Number cannot be changed to a number > 700000.");
    } else {
        first = QStringLiteral("Order Number already on database.");
    }
    return first + QStringLiteral("\n\nThe Order Number will be reset!");
}

QString orderDateRefusalText(const QDate& orderDateAtOpen) {
    return QStringLiteral("Order Date is missing or not a valid date format.\n\n") +
           (orderDateAtOpen.isValid()
                ? QStringLiteral("The Order Date will be reset to the "
                                 "original date!")
                : QStringLiteral("There is no original date to reset it to: the Order Date must "
                                 "be typed."));
}

CloseVerdict checkClose(const CloseForm& form, const std::function<bool(qint64)>& isNumberTaken) {
    CloseVerdict verdict;
    verdict.orderNumber = form.currentNumber;
    Checks checks(form, verdict);
    switch (form.kind) {
    case OrderDialogKind::Display:
        verdict.path = ClosePath::Nothing;
        return verdict;
    case OrderDialogKind::PaidOnly:
        verdict.path = ClosePath::PaidOnly;
        return verdict;
    case OrderDialogKind::ShippedOnly:
        // The order date cannot change here: the stored one is the measure.
        verdict.orderDate = form.orderDateAtOpen;
        if (checks.shipping()) {
            verdict.path = ClosePath::ShippedOnly;
        }
        return verdict;
    case OrderDialogKind::NewOrder:
    case OrderDialogKind::ChangedOrder:
        break;
    }
    if (!checks.numberAndDate(isNumberTaken) || !checks.paidDate() || !checks.shipping()) {
        return verdict;
    }
    if (!form.hasLines) {
        verdict.path = ClosePath::Delete;
        return verdict;
    }
    if (!checks.saveChecks()) {
        return verdict;
    }
    checks.orderDateWarnings();
    checks.afterSave();
    verdict.path = ClosePath::Save;
    return verdict;
}

} // namespace ovra
