#pragma once
// The image export dialog: resolution, black-and-white or colour, and what
// the bitmap will take (size in pixels, memory).

#include "view/image_export.h"

#include <QDialog>

#include <functional>

class QLabel;
class QRadioButton;
class QSlider;

namespace corvenna {

class TExportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TExportDlg(QWidget* parent = nullptr);

    // Prepares the dialog for one export of a board of the given size.
    void Setup(TImageFormat format, int32_t boardWidth, int32_t boardHeight, int dpi);
    int Dpi() const;
    bool BlackWhite() const;
    int64_t MemoryKb() const;

    // Asked on OK when the bitmap would be large; false keeps the dialog open.
    std::function<bool()> ConfirmLarge;
    std::function<void(int topic)> HelpRequested;

    QSlider* TrackBar = nullptr;
    QLabel* L_Original = nullptr;
    QLabel* L_dpi = nullptr;
    QLabel* L_Pixel = nullptr;
    QLabel* L_Speicher = nullptr;
    QRadioButton* RB_SW = nullptr;
    QRadioButton* RB_Farbe = nullptr;

    void accept() override;

private:
    void Recompute();
    int32_t BoardWidth_ = 0;
    int32_t BoardHeight_ = 0;
    int HelpTopic_ = 32000;
};

} // namespace corvenna
