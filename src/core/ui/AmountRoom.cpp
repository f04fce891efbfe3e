#include "core/ui/AmountRoom.h"

#include "core/ui/FittingFont.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <optional>

namespace ovra {

namespace {

const QString kUsualWidest = QStringLiteral("0,000,000.00");
// The blank a line edit keeps on each side of its text inside its contents.
constexpr int kTextMargin = 2;
const QString kFitName = QStringLiteral("amountFit");

QStyleOptionFrame frameOption(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return option;
}

// Fits the box's font to its text, and gives it back its own font when the text fits that.
class AmountFit : public QObject {
public:
    explicit AmountFit(QLineEdit* box) : QObject(box), box_(box) {
        setObjectName(kFitName);
        takeBoxFont();
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &AmountFit::fit);
        fit();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FontChange:
            if (!applying_) {
                // A font the window gave the box: the one amounts are drawn in from now on.
                shrunk_ = false;
                takeBoxFont();
                fit();
            }
            break;
        case QEvent::Resize:
        case QEvent::StyleChange:
            fit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void takeBoxFont() {
        font_ = box_->font();
        ownFont_ = box_->testAttribute(Qt::WA_SetFont) ? std::optional(font_) : std::nullopt;
        box_->setMinimumWidth(std::max(box_->minimumWidth(), amountBoxWidth(box_)));
        box_->setMaximumWidth(std::max(box_->maximumWidth(), box_->minimumWidth()));
    }

    void fit() {
        const QString text = box_->text();
        const int room = amountTextRoom(box_);
        const bool fits = QFontMetricsF(font_).horizontalAdvance(text) <= room;
        if (fits && !shrunk_) {
            return;
        }
        applying_ = true;
        if (fits) {
            box_->setFont(ownFont_.value_or(QFont()));
        } else {
            box_->setFont(fittingFont(font_, text, room));
        }
        applying_ = false;
        shrunk_ = !fits;
    }

    QLineEdit* box_;
    QFont font_;                   // the box's font before any fitting
    std::optional<QFont> ownFont_; // the font the window set on the box, if it set one
    bool shrunk_ = false;
    bool applying_ = false;
};

} // namespace

int amountBoxWidth(const QLineEdit* box) {
    const QStyleOptionFrame option = frameOption(box);
    const QMargins text = box->textMargins();
    const QMargins contents = box->contentsMargins();
    const int advance = qCeil(QFontMetricsF(box->font()).horizontalAdvance(kUsualWidest));
    // The line edit keeps a pixel beside the text's advance before it scrolls the text.
    const QSize inner(advance + 1 + 2 * kTextMargin + text.left() + text.right() + contents.left() +
                          contents.right(),
                      box->sizeHint().height());
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, inner, box).width();
}

int amountTextRoom(const QLineEdit* box) {
    const QStyleOptionFrame option = frameOption(box);
    const QRect contents = box->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                               .marginsRemoved(box->textMargins());
    return contents.width() - 2 * kTextMargin - 1;
}

void keepAmountsWhole(QLineEdit* box) {
    if (!box->findChild<QObject*>(kFitName, Qt::FindDirectChildrenOnly)) {
        new AmountFit(box);
    }
}

} // namespace ovra
