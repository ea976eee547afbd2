#pragma once
// The shared single-value dialog: one edit field under a prompt, for a
// number within a range or for a free text.

#include <QDialog>

#include <functional>

class QLineEdit;

namespace corvenna {

class TWertEingabeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWertEingabeDlg(QWidget* parent = nullptr);

    // Asks for a number; a range whose bounds lie closer than 0.001 is no range.
    void AskNumber(const QString& prompt, double initial, double minimum, double maximum);
    // Asks for a text.
    void AskText(const QString& prompt, const QString& initial);

    double Value() const { return Value_; }
    QString Text() const;

    // Shows why a value was refused; the dialog stays open.
    std::function<void(const QString&)> ShowMessage;

    QLineEdit* Edit1 = nullptr;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void SetPrompt(const QString& prompt, const QString& text);
    bool Numeric_ = false;
    double Min_ = 0;
    double Max_ = 0;
    double Value_ = 0;
};

} // namespace corvenna
