#pragma once

#include <QWidget>

namespace ovra {

// frmStart: the first window of the program, shown while the main window gets ready.
class SplashWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownMilliseconds = 3000;

    explicit SplashWindow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ovra
