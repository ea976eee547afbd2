/*
 * Builds three small dialogs: the autosave settings, the project information, and the information
 * window, which also serves as the splash screen. A shared helper makes each button row with
 * translated captions. It wires OK and Cancel to accept and reject, and passes a fixed help topic
 * number to the dialog's HelpRequested callback. Callers read and write the public widget pointers
 * directly, or use SetState and the getters for autosave; the dialogs hold no other state.
 */
#include "app/dialogs_dlg.h"

#include "app/language.h"
#include "app/texts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace corvenna {

namespace {

// help points at the dialog's own callback member and is read at click time, so a callback
// assigned after construction is still used. A null pointer or an empty function makes Help do
// nothing.
QDialogButtonBox* Buttons(QDialog* d, QDialogButtonBox::StandardButtons which, std::function<void(int)>* help,
                          int topic)
{
    auto* box = new QDialogButtonBox(which, d);
    // Buttons not asked for in which give null here and are skipped.
    if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
        ok->setText(Tr(tx::Ok));
    if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel))
        cancel->setText(Tr(tx::Cancel));
    if (QPushButton* h = box->button(QDialogButtonBox::Help))
        h->setText(Tr(tx::Help));
    QObject::connect(box, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, d, &QDialog::reject);
    QObject::connect(box, &QDialogButtonBox::helpRequested, d, [help, topic] {
        if (help && *help)
            (*help)(topic);
    });
    return box;
}

// A label that toggles a check box when clicked.
class TClickLabel : public QLabel {
public:
    TClickLabel(const QString& text, QCheckBox* box, QWidget* parent) : QLabel(text, parent), Box_(box) {}

protected:
    // Any press on the label flips the check box, as a press on the box's own text would. The box
    // must outlive the label; here both are children of the same dialog.
    void mousePressEvent(QMouseEvent*) override { Box_->toggle(); }

private:
    QCheckBox* Box_;
};

} // namespace

// ---- autosave ----

TAutoSaveDlg::TAutoSaveDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TAutoSaveDlg"));
    setWindowTitle(Tr(tx::AutoSaveDlg));
    auto* layout = new QVBoxLayout(this);
    RB_AutoSave = new QCheckBox(Tr(tx::RB_AutoSave), this);
    RB_AutoSave->setObjectName(QStringLiteral("RB_AutoSave"));
    layout->addWidget(RB_AutoSave);
    auto* label = new TClickLabel(Tr(tx::AutoSaveLabel), RB_AutoSave, this);
    label->setWordWrap(true);
    label->setMinimumWidth(280);
    layout->addWidget(label);
    auto* form = new QFormLayout;
    SE_Zyklus = new QSpinBox(this);
    SE_Zyklus->setObjectName(QStringLiteral("SE_Zyklus"));
    // The interval is 1 to 60 minutes and starts at 5. It is disabled until autosave is checked,
    // and the toggled connection keeps the two in step.
    SE_Zyklus->setRange(1, 60);
    SE_Zyklus->setSuffix(QStringLiteral(" min"));
    SE_Zyklus->setValue(5);
    form->addRow(Tr(tx::AutoSaveInterval), SE_Zyklus);
    layout->addLayout(form);
    connect(RB_AutoSave, &QCheckBox::toggled, SE_Zyklus, &QWidget::setEnabled);
    SE_Zyklus->setEnabled(false);
    layout->addWidget(
        Buttons(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, &HelpRequested, 25000));
}

void TAutoSaveDlg::SetState(bool on, int minutes)
{
    RB_AutoSave->setChecked(on);
    SE_Zyklus->setValue(minutes);
    // Set directly because setChecked emits toggled only when the state changes. Without this
    // line, a box that is already checked would leave the spin box disabled.
    SE_Zyklus->setEnabled(on);
}

bool TAutoSaveDlg::AutoSaveOn() const { return RB_AutoSave->isChecked(); }
int TAutoSaveDlg::Minutes() const { return SE_Zyklus->value(); }

// ---- project information ----

TProjektInfoDlg::TProjektInfoDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TProjektInfoDlg"));
    setWindowTitle(Tr(tx::ProjektInfoDlg));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    E_Titel = new QLineEdit(this);
    E_Autor = new QLineEdit(this);
    E_Firma = new QLineEdit(this);
    for (auto [e, name] : {std::pair{E_Titel, "E_Titel"}, std::pair{E_Autor, "E_Autor"}, std::pair{E_Firma, "E_Firma"}}) {
        e->setObjectName(QLatin1String(name));
        // Each of the three fields takes at most 100 characters.
        e->setMaxLength(100);
    }
    form->addRow(Tr(tx::E_Titel), E_Titel);
    form->addRow(Tr(tx::E_Autor), E_Autor);
    form->addRow(Tr(tx::E_Firma), E_Firma);
    layout->addLayout(form);
    layout->addWidget(new QLabel(Tr(tx::Memo1), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setMinimumSize(380, 160);
    // The comment holds at most 1900 characters.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo1->toPlainText();
        if (t.size() > 1900) {
            // Signals are blocked while the text is replaced, so this handler is not re-entered by
            // its own change. Pasting 2000 characters keeps the first 1900, with the cursor at the
            // end.
            const bool b = Memo1->blockSignals(true);
            Memo1->setPlainText(t.left(1900));
            Memo1->moveCursor(QTextCursor::End);
            Memo1->blockSignals(b);
        }
    });
    layout->addWidget(Memo1, 1);
    // This row has OK and Help only, with no Cancel button.
    layout->addWidget(Buttons(this, QDialogButtonBox::Ok | QDialogButtonBox::Help, &HelpRequested, 35100));
}

// ---- information window ----

TInfoDlg::TInfoDlg(const QString& programDir, bool splash, QWidget* parent) : QDialog(parent)
{
    // The splash form is frameless, stays on top, has no margins and no buttons.
    setObjectName(splash ? QStringLiteral("Splash") : QStringLiteral("TInfoDlg"));
    setWindowTitle(Tr(tx::InfoDlg));
    if (splash)
        setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(splash ? 0 : 9, splash ? 0 : 9, splash ? 0 : 9, splash ? 0 : 9);
    auto* picture = new QLabel(this);
    // The title picture is loaded from TITEL.BMP in the program directory. A missing or unreadable
    // file leaves pix null, and a 420×220 picture is drawn instead.
    const QString titel = QDir(programDir).filePath(QStringLiteral("TITEL.BMP"));
    QPixmap pix;
    if (QFileInfo::exists(titel))
        pix.load(titel);
    if (pix.isNull()) {
        // Without the title picture the window draws its own.
        pix = QPixmap(420, 220);
        pix.fill(QColor(20, 60, 36));
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(QStringLiteral(":/icons/corvenna.svg")).render(&p, QRectF(24, 46, 128, 128));
        QFont f = font();
        f.setPixelSize(40);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(230, 190, 100));
        p.drawText(QRect(170, 60, 240, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Corvenna"));
        f.setPixelSize(18);
        f.setBold(false);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(172, 110, 240, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Version 5.0"));
        f.setPixelSize(12);
        p.setFont(f);
        p.drawText(QRect(172, 140, 240, 40), Qt::AlignLeft | Qt::TextWordWrap, Tr(tx::InfoText));
    }
    picture->setPixmap(pix);
    layout->addWidget(picture);
    if (!splash)
        layout->addWidget(Buttons(this, QDialogButtonBox::Ok, nullptr, 0));
    if (splash) {
        // Centred on the screen: the main window is not shown yet to centre it on.
        adjustSize();
        if (const QScreen* s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - rect().center());
    }
}

} // namespace corvenna
