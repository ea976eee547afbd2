#pragma once
// The template dialog: for each board side an image file, whether it is
// shown, its resolution, offset and colour. Every change takes effect at once.

#include "model/platine.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace corvenna {

class TVorlageDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVorlageDlg(QWidget* parent = nullptr);

    struct TPage {
        QWidget* Page = nullptr;
        QPushButton* B_Suchen = nullptr;
        QPushButton* B_Entfernen = nullptr;
        QLabel* L_Dateiname = nullptr;
        QCheckBox* CB_Vorlage = nullptr;
        QSpinBox* SE_DPI = nullptr;
        QSpinBox* SE_XOffset = nullptr;
        QSpinBox* SE_YOffset = nullptr;
        QPushButton* P_Farbe = nullptr;
    };
    std::array<TPage, 2> Pages;
    QTabWidget* PageControl = nullptr;

    // What the dialog edits: the board's template settings and the images.
    TBoardSettings* View = nullptr;
    std::array<QImage, 2>* Images = nullptr;

    // The window's services: a file to load (empty: cancelled), a colour
    // (invalid: cancelled), loading a file (false: could not be read).
    std::function<QString()> ChooseFile;
    std::function<QColor(QColor)> ChooseColour;
    std::function<bool(int side, const QString& path)> Load;
    std::function<void(int side)> Changed;
    std::function<void(int topic)> HelpRequested;

    // The controls take the settings of View.
    void Fill();

private:
    void Build(int side);
    void Store(int side);
    bool Filling_ = false;
};

// Windows RGB values (0x00BBGGRR) as the board record keeps colours.
QColor FromWinColour(int32_t c);
int32_t ToWinColour(QColor c);

} // namespace corvenna
