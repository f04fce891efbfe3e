#pragma once

#include <QWidget>

namespace ovra {

// frmStart: the first window of the program, shown while the main window gets ready.
class SplashWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownMilliseconds = 3000;

    explicit SplashWindow(QWidget* parent = nullptr);

    // The bottom line says what the start-up is busy with (the empty text: the splash's own
    // line), painted at once: the start-up's work keeps the event loop waiting meanwhile.
    void showNotice(const QString& notice);
    QString notice() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString notice_;
};

} // namespace ovra
