#pragma once
// The special-form dialog: a regular polygon or a spiral, one page each.

#include "edit/place_objects.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QTabWidget;
class QWidget;

namespace corvenna {

class TValueBox;

class TVielEckDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVielEckDlg(QWidget* parent = nullptr);

    bool SpiralPage() const;
    void SetSpiralPage(bool spiral);
    TPolygonForm Polygon() const;
    TSpiralForm Spiral() const;
    void SetPolygon(const TPolygonForm& f);
    void SetSpiral(const TSpiralForm& f);

    std::function<void(int)> HelpRequested;
    std::function<void(const QString&)> ShowMessage;

    QTabWidget* PageControl = nullptr;
    QWidget* TS_Vieleck = nullptr;
    QWidget* TS_Spirale = nullptr;
    TValueBox* SE_Radius = nullptr;
    TValueBox* SE_Linienbreite = nullptr;
    TValueBox* SE_Ecken = nullptr;
    TValueBox* SE_Winkeloffset = nullptr;
    QCheckBox* CB_Gefuellt = nullptr;
    TValueBox* SE_Spirale_Startradius = nullptr;
    TValueBox* SE_Spirale_Abstand = nullptr;
    TValueBox* SE_Spirale_Linienbreite = nullptr;
    TValueBox* SE_Spirale_Umdrehungen = nullptr;

    void accept() override;

private:
    std::vector<TValueBox*> Boxes_;
};

} // namespace corvenna
