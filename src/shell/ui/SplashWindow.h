#pragma once

#include <QPushButton>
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
    // A notice of a wait for another program, with the End button beside it.
    void showWaitNotice(const QString& notice);

signals:
    // End was chosen during a wait: the program is to end.
    void endChosen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString notice_;
    QPushButton* end_;
};

} // namespace ovra
