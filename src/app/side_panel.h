#pragma once
// A right-hand panel of the main window: a black title bar with a small hide
// button above the panel's content.

#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace corvenna {

class TSidePanel : public QWidget {
    Q_OBJECT
public:
    TSidePanel(const QString& objectName, const QString& title, QWidget* parent = nullptr);

    // The content of the panel; until one is set the panel cannot be shown.
    void SetContent(QWidget* content);
    QWidget* Content() const { return Content_; }
    bool HasContent() const { return Content_ != nullptr; }
    void SetTitle(const QString& title);

    std::function<void()> HideRequested;

private:
    QLabel* Title_;
    QVBoxLayout* Layout_;
    QWidget* Content_ = nullptr;
};

} // namespace corvenna
