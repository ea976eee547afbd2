#pragma once
// The grid dialog: one grid pitch in millimetres, for a new user grid.

#include <QDialog>

#include <functional>

namespace corvenna {

class TLaySpinEdit;

class TRasterDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRasterDlg(QWidget* parent = nullptr);

    TLaySpinEdit* SE_Raster = nullptr;
    // The pitch in internal units (0.01 mm).
    int Pitch() const;
    std::function<void(int topic)> HelpRequested;
};

} // namespace corvenna
