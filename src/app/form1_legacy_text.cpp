// Editing the system-font texts of old layouts with their small dialog.

#include "app/form1.h"

#include "edit/legacy_text_edit.h"
#include "edit/tool_dispatcher.h"
#include "edit/txt_dlg.h"
#include "model/text_codec.h"
#include "model/undo.h"

#include <QFontMetricsF>
#include <QScreen>

namespace corvenna {

void TForm1::BuildLegacyTextEditing() { TxtDlg_ = new TTXT_Dlg(this); }

bool TForm1::EditLegacyText(int index)
{
    if (!Project.HasBoard() || index < 0 || size_t(index) >= Project.Objects().size())
        return false;
    TObjekt& t = *Project.Objects()[size_t(index)];
    if (t.Kind != KindLegacyFontText)
        return false;
    // The heights were stored in font units of the screen they were made on.
    const double dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    TxtDlg_->SetValues(LegacyTextValuesOf(t, dpi));
    if (!RunDialog(*TxtDlg_))
        return false;
    const TLegacyTextValues v = TxtDlg_->Values();
    // The same font the board draws such a text with.
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(std::max(1, std::abs(LegacyFontHeight(v.HeightMm, dpi))));
    const QFontMetricsF fm(f);
    const QSizeF extent(fm.horizontalAdvance(FromCp1252(v.Text)), fm.height());
    TakeSnapshot(Project);
    InvalidateObject(t);
    ApplyLegacyText(t, v, dpi, extent);
    InvalidateObject(t);
    Tools().DocumentChanged();
    SelectionChanged();
    return true;
}

TTXT_Dlg* TForm1::TxtDlg() const { return TxtDlg_; }

} // namespace corvenna
