#pragma once

#include <QFrame>
#include <QWidgetList>

namespace ovra {

class AppState;
struct OptionsWindowLists;

// One tab page of the options window (fraTabs_0 to fraTabs_4): it shows its options from the
// option globals when the window opens and reads its boxes back into them when it closes.
class OptionsPage : public QFrame {
    Q_OBJECT
public:
    OptionsPage(AppState& state, int tab, QWidget* parent);

    // Fills the page's lists from what the window read and shows the options; the options are
    // loaded already.
    virtual void showOptions(const OptionsWindowLists& lists) = 0;
    // Reads the boxes back into the option globals; warns of a value it cannot keep.
    virtual void readBack() {}
    // Paints what the page shows in colour options of its own (previews, samples).
    virtual void paintColourPreviews() {}

    // The page's texts in the regular and in the bold text colour.
    const QWidgetList& regularText() const { return regularText_; }
    const QWidgetList& boldText() const { return boldText_; }

signals:
    // A screen colour changed: the whole window repaints.
    void screenColoursChanged();

protected:
    AppState& state_;
    QWidgetList regularText_;
    QWidgetList boldText_;
};

} // namespace ovra
