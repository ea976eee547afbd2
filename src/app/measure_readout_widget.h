#pragma once
// The small box beside the pointer that shows a measurement: dX, dY, the
// distance and the angle. It floats over the board view and never takes
// the focus or the pointer.

#include <QString>
#include <QWidget>

#include <array>

namespace corvenna {

class TMeasureReadoutBox : public QWidget {
public:
    explicit TMeasureReadoutBox(QWidget* parent);
    // Labels in the interface language: dX, dY, distance, angle.
    void SetLabels(const std::array<QString, 4>& labels) { Labels_ = labels; }
    void ShowAt(QPoint topLeft, const std::array<QString, 4>& values);
    const std::array<QString, 4>& Values() const { return Values_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::array<QString, 4> Labels_;
    std::array<QString, 4> Values_;
};

} // namespace corvenna
