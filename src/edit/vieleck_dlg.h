/*
 * Declares the special-form dialog whose two pages edit a TPolygonForm and a TSpiralForm. Callers
 * fill it with SetPolygon, SetSpiral and SetSpiralPage, run it, then read the form of the page
 * SpiralPage reports.
 */
#pragma once
// The special-form dialog: a regular polygon or a spiral, one page each.

#include "edit/place_objects.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QTabWidget;
class QWidget;

namespace corvenna {

class TLaySpinEdit;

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

    // Called with the help topic number when Help is pressed; left empty, Help does nothing.
    std::function<void(int)> HelpRequested;

    // All widget pointers below are set by the constructor and owned by the dialog through Qt
    // parenting.
    QTabWidget* PageControl = nullptr;
    QWidget* TS_Vieleck = nullptr;
    QWidget* TS_Spirale = nullptr;
    TLaySpinEdit* SE_Radius = nullptr;
    TLaySpinEdit* SE_Linienbreite = nullptr;
    TLaySpinEdit* SE_Ecken = nullptr;
    TLaySpinEdit* SE_Winkeloffset = nullptr;
    QCheckBox* CB_Gefuellt = nullptr;
    TLaySpinEdit* SE_Spirale_Startradius = nullptr;
    TLaySpinEdit* SE_Spirale_Abstand = nullptr;
    TLaySpinEdit* SE_Spirale_Linienbreite = nullptr;
    TLaySpinEdit* SE_Spirale_Umdrehungen = nullptr;

};

} // namespace corvenna
