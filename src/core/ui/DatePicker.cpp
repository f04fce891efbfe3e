/*
 * Shows a date as three step bars with boxed labels and a weekday caption, kept in step with a
 * DatePickerModel that holds the date and its texts. A bar the user moves goes through barMoved,
 * which sets the model's month, day or year, redraws every control from the model through
 * showModel, then emits dateChanged. showModel raises isShowing_ while it sets the bars, so the
 * valueChanged signals caused by its own setValue calls are not taken as user moves.
 */
#include "core/ui/DatePicker.h"

#include "core/ui/DialogControls.h"
#include "platform/ui/NamedWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>

namespace ovra {

namespace {

// The height of a one-line label, at 15 twips to the pixel.
constexpr int kLabelHeight = 17;

// A negative row index, the constructor's default, leaves the name plain; any other is passed to
// indexedName, for a picker that is one of several rows in a dialog.
QString rowName(const char* name, int rowIndex) {
    const QString base = QLatin1String(name);
    return rowIndex < 0 ? base : indexedName(base, rowIndex);
}

QLabel* dateLabel(const char* name, int rowIndex, int width, QWidget* parent) {
    auto* label = makeNamed<QLabel>(rowName(name, rowIndex), parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    // A QLabel does not paint its Window colour unless it fills its background, so without this
    // the white box would not show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setFixedSize(width, kLabelHeight);
    return label;
}

QScrollBar* dateBar(const char* name, int rowIndex, int minimum, int maximum, QWidget* parent) {
    QScrollBar* bar = makeStepBar(rowName(name, rowIndex), parent);
    bar->setRange(minimum, maximum);
    return bar;
}

} // namespace

DatePicker::DatePicker(const QDate& date, QWidget* parent, int rowIndex, WeekdayPlace weekdayPlace)
    : QWidget(parent), model_(date) {
    lblMonth_ = dateLabel("lblMonth", rowIndex, 33, this);
    vscMonth_ = dateBar("vscMonth", rowIndex, 1, 12, this);
    lblDay_ = dateLabel("lblDay", rowIndex, 25, this);
    vscDay_ = dateBar("vscDay", rowIndex, 1, 31, this);
    lblYear_ = dateLabel("lblYear", rowIndex, 33, this);
    vscYear_ =
        dateBar("vscYear", rowIndex, DatePickerModel::kFirstYear, DatePickerModel::kLastYear, this);
    lblDayOfWeek_ = makeNamed<QLabel>(rowName("lblDayOfWeek", rowIndex), this);
    lblDayOfWeek_->setAlignment(Qt::AlignCenter);

    auto* bars = new QHBoxLayout;
    bars->setSpacing(0);
    // With the weekday at the left there is no leading stretch, so the weekday sits at the row's
    // left edge; otherwise stretches on both sides centre the bars.
    if (weekdayPlace == WeekdayPlace::Left) {
        lblDayOfWeek_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        lblDayOfWeek_->setMinimumWidth(
            lblDayOfWeek_->fontMetrics().horizontalAdvance(QStringLiteral("Wednesday")) + 8);
        bars->addWidget(lblDayOfWeek_);
    } else {
        bars->addStretch();
    }
    for (QWidget* widget : {static_cast<QWidget*>(lblMonth_), static_cast<QWidget*>(vscMonth_),
                            static_cast<QWidget*>(lblDay_), static_cast<QWidget*>(vscDay_),
                            static_cast<QWidget*>(lblYear_), static_cast<QWidget*>(vscYear_)}) {
        bars->addWidget(widget);
    }
    bars->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bars);
    if (weekdayPlace == WeekdayPlace::Below) {
        layout->addWidget(lblDayOfWeek_);
    }

    // The bars get their first values before the connections below are made, so building the
    // picker emits no dateChanged.
    showModel();
    connect(vscMonth_, &QScrollBar::valueChanged, this,
            [this](int value) { barMoved(&DatePickerModel::setMonth, value); });
    connect(vscDay_, &QScrollBar::valueChanged, this,
            [this](int value) { barMoved(&DatePickerModel::setDay, value); });
    connect(vscYear_, &QScrollBar::valueChanged, this,
            [this](int value) { barMoved(&DatePickerModel::setYear, value); });
}

void DatePicker::setDate(const QDate& date) {
    model_.setDate(date);
    showModel();
}

void DatePicker::setYearShown(bool shown) {
    lblYear_->setVisible(shown);
    vscYear_->setVisible(shown);
}

void DatePicker::barMoved(void (DatePickerModel::*set)(int), int value) {
    if (isShowing_) {
        return;
    }
    (model_.*set)(value);
    showModel();
    emit dateChanged(model_.date());
}

void DatePicker::showModel() {
    isShowing_ = true;
    // The day's limit is set before the values: going from February 28 to March 31 needs the limit
    // raised to 31 first, or setValue(31) would be clamped to the old maximum of 28; a lowered
    // limit may clamp the bar and signal by itself, which isShowing_ turns away.
    vscDay_->setMaximum(model_.dayMaximum());
    vscMonth_->setValue(model_.month());
    vscDay_->setValue(model_.day());
    vscYear_->setValue(model_.year());
    lblMonth_->setText(model_.monthText());
    lblDay_->setText(model_.dayText());
    lblYear_->setText(model_.yearText());
    lblDayOfWeek_->setText(model_.weekdayText());
    isShowing_ = false;
}

} // namespace ovra
