#pragma once
// Holds the tool bar at its full width and scrolls it sideways with two arrow
// buttons (or the wheel) when the window is narrower than the bar, so every
// button stays reachable without an overflow menu.

#include <QWidget>

class QScrollArea;
class QToolButton;

namespace corvenna {

class TPageScroller : public QWidget {
    Q_OBJECT
public:
    explicit TPageScroller(QWidget* content, QWidget* parent = nullptr);

    QToolButton* BackButton() const { return Back_; }
    QToolButton* ForwardButton() const { return Forward_; }
    // Moves the content by delta pixels (negative: back), within its range.
    void ScrollBy(int delta);
    int Position() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Refresh();
    QWidget* Content_;
    QScrollArea* Area_;
    QToolButton* Back_;
    QToolButton* Forward_;
};

} // namespace corvenna
