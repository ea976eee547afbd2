#pragma once
// The help window: our own HTML pages in a browser with back, forward and
// contents, opened at the page of a topic.

#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace corvenna {

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows a page file and brings the window up.
    void ShowPage(const QString& file);
    QTextBrowser* Browser() const { return Browser_; }
    // The page file shown.
    QString Page() const;

private:
    QTextBrowser* Browser_;
    QToolButton* Back_;
    QToolButton* Forward_;
    QToolButton* Contents_;
};

} // namespace corvenna
