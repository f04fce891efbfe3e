#pragma once

#include <QLabel>

namespace ovra {

// A one-line label for a value the program shows (a total), in a room of its own that the value
// never changes: the text is drawn whole, in the label's font while it fits and smaller until it
// does when it is wider, so neither its window widens nor a character is lost.
class FittingLabel : public QLabel {
    Q_OBJECT
public:
    explicit FittingLabel(QWidget* parent = nullptr);
    FittingLabel(const QString& text, QWidget* parent);

    // The room: as wide as this text needs in the label's font.
    void setRoomFor(const QString& text);
    // The font the text is drawn in as the label now stands.
    QFont drawnFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int textRoom() const;

    int roomWidth_ = 0;
};

} // namespace ovra
