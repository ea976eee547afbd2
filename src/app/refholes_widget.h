#pragma once
// The reference holes of the milling dialogs: four toggle buttons at the
// corners of a small board picture, each with a label that is enabled while
// its button is down.

#include "output/hpgl.h"

#include <QGroupBox>

class QLabel;
class QToolButton;

namespace corvenna {

class TReferenceHolesBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TReferenceHolesBox(QWidget* parent = nullptr);

    TReferenceHoles Holes() const;
    void SetHoles(const TReferenceHoles& h);

    QToolButton* SB_Nullpunkt_OL = nullptr;
    QToolButton* SB_Nullpunkt_OR = nullptr;
    QToolButton* SB_Nullpunkt_UL = nullptr;
    QToolButton* SB_Nullpunkt_UR = nullptr;
    QLabel* L_OL = nullptr;
    QLabel* L_OR = nullptr;
    QLabel* L_UL = nullptr;
    QLabel* L_UR = nullptr;

private:
    void RefreshLabels();
};

} // namespace corvenna
