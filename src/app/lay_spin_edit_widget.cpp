/*
 * Implements a numeric box that keeps its value in the shown unit (mm or mil) in Shown_ and
 * converts to millimetres only in Value and SetValue. Typing goes through TextEdited, which parses
 * the text, flags bad or out-of-range input and applies acceptable numbers at once. Numbers below
 * the range wait until Return is pressed or the box is left. The spin image and the arrow keys
 * step the value through SpinSteps and SpinClick. Every user change passes ApplyShown, which
 * raises Backup once per edit period before the first change, and EditChange after each change.
 */
#include "app/lay_spin_edit_widget.h"

#include "app/language.h"
#include "app/texts_props.h"
#include "model/numbers.h"
#include "model/types.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace corvenna {

namespace {

// Mils per millimetre: 1 mm is 39.37 mil, and 2.54 mm is 100 mil.
constexpr double MilPerMm = 39.37;

// Rounds to four decimals, so 0.123456 becomes 0.1235. Values pass through it before they are
// clamped and compared, so float noise below that precision does not count as a change.
double Round4(double v) { return std::nearbyint(v * 10000.0) / 10000.0; }

// Texts a user passes through on the way to a number: no complaint yet.
bool Unfinished(const QString& t)
{
    // Covers a sign, a point or both, such as "-" or "+.", each typed before the first digit.
    return t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+") || t == QLatin1String(".") ||
           t == QLatin1String("-.") || t == QLatin1String("+.");
}

} // namespace

// The spin image: a small wheel. A click steps the value (left up, right
// down), dragging up or down turns it, faster for quick moves.
class TSpinImage : public QWidget {
public:
    explicit TSpinImage(TLaySpinEdit* owner) : QWidget(owner), Owner_(owner)
    {
        setFixedWidth(11);
        setCursor(Qt::SizeVerCursor);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool hot = underMouse() && isEnabled();
        const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, hot ? QColor(150, 150, 160) : QColor(110, 110, 110));
        g.setColorAt(0.5, hot ? QColor(235, 235, 245) : QColor(200, 200, 200));
        g.setColorAt(1, hot ? QColor(150, 150, 160) : QColor(110, 110, 110));
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(g);
        p.drawRoundedRect(r, 3, 3);
        // The ridges of the wheel.
        p.setPen(QPen(QColor(70, 70, 70), 1));
        for (double y = r.top() + 3; y < r.bottom() - 1; y += 3)
            p.drawLine(QPointF(r.left() + 1.5, y), QPointF(r.right() - 1.5, y));
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        // Other buttons are ignored. The press moves the focus into the edit field through
        // SpinStarted, so the whole gesture runs as one edit period.
        if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)
            return;
        Button_ = e->button();
        LastY_ = e->position().toPoint().y();
        Dragged_ = false;
        Owner_->SpinStarted();
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        // Only a left-button drag turns the wheel; the right button only clicks on release.
        if (Button_ != Qt::LeftButton)
            return;
        const int y = e->position().toPoint().y();
        const int moved = LastY_ - y; // upward increases
        // Moves under 4 pixels accumulate, because LastY_ stays put until the distance reaches 4.
        if (std::abs(moved) < 4)
            return;
        const int n = moved / 4;
        // Steps grow with the square of the move for quick drags and keep their sign. Moving up
        // 4..7 px gives 1 step, 8 px gives 4, 12 px gives 9, and 8 px down gives -4. With ctrl
        // these become 10, 40, 90 and -40. The remainder below 4 px is dropped when LastY_ is
        // reset.
        int steps = std::abs(n) < 2 ? n : n * std::abs(n);
        const bool ctrl = e->modifiers() & Qt::ControlModifier;
        if (ctrl)
            steps *= 10;
        LastY_ = y;
        Dragged_ = true;
        Owner_->SpinSteps(steps, ctrl);
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Button_)
            return;
        // A press and release with no drag counts as a click: left steps up, right steps down.
        if (!Dragged_)
            Owner_->SpinClick(Button_ == Qt::LeftButton ? 1 : -1, e->modifiers() & Qt::ControlModifier);
        Button_ = Qt::NoButton;
        // Hands the focus back to where it was, which ends the edit period.
        Owner_->SpinFinished();
    }

    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    TLaySpinEdit* Owner_;
    Qt::MouseButton Button_ = Qt::NoButton;
    int LastY_ = 0;
    bool Dragged_ = false;
};

TLaySpinEdit::TLaySpinEdit(double minMm, double maxMm, double stepMm, int decimals, QWidget* parent)
    : QFrame(parent), Min_(minMm), Max_(maxMm), Step_(stepMm), Decimals_(decimals), MinMm_(minMm), MaxMm_(maxMm),
      StepMm_(stepMm), DecimalsMm_(decimals)
{
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(1);
    Edit_ = new QLineEdit(this);
    Edit_->setObjectName(QStringLiteral("Edit"));
    Edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit_->setFrame(false);
    // The filter handles focus changes and the arrow keys; see eventFilter.
    Edit_->installEventFilter(this);
    connect(Edit_, &QLineEdit::textEdited, this, [this](const QString& t) { TextEdited(t); });
    // Return applies a pending below-range number as the minimum and complains just as leaving the
    // box does. It emits no EditExit and leaves Recorded_ alone, so the edit period stays open.
    connect(Edit_, &QLineEdit::returnPressed, this, [this] {
        if (Below_ && !TextBad_)
            ApplyShown(Min_, true);
        Below_ = false;
        if (TextBad_ || Clamped_)
            Complain();
        ShowNormalForm();
    });
    Spin_ = new TSpinImage(this);
    Spin_->setObjectName(QStringLiteral("Spin"));
    Unit_ = new QLabel(QStringLiteral("mm"), this);
    Unit_->setObjectName(QStringLiteral("Unit"));
    Unit_->setVisible(false);
    row->addWidget(Edit_, 1);
    row->addWidget(Spin_);
    row->addWidget(Unit_);
    setFocusProxy(Edit_);
    // UpdateMaxLength needs the edit field and its font. ShowNormalForm then writes the initial
    // value 0, clamped into the range.
    UpdateMaxLength();
    ApplyColours();
    ShowNormalForm();
}

double TLaySpinEdit::Value() const
{
    // Clamped here as well, because Shown_ starts at 0, which need not lie in the range. In mil,
    // 100 gives 2.54 mm.
    const double v = std::clamp(Shown_, Min_, Max_);
    return Mil_ ? v / MilPerMm : v;
}

void TLaySpinEdit::SetValue(double mm)
{
    // A value that is no number at all (from a damaged setting, say) would
    // pass every clamp; the box keeps what it shows.
    if (!std::isfinite(mm))
        return;
    Shown_ = std::clamp(Round4(Mil_ ? mm * MilPerMm : mm), Min_, Max_);
    // What is read back is what the box shows.
    Shown_ = QLocale::c().toDouble(Format(Shown_));
    TextBad_ = false;
    Clamped_ = false;
    ShowNormalForm();
}

void TLaySpinEdit::SetRange(double minMm, double maxMm)
{
    if (!std::isfinite(minMm) || !std::isfinite(maxMm) || minMm > maxMm)
        return;
    // Read before the limits change, so the value is kept in millimetres and only clamped into the
    // new range.
    const double mm = Value();
    // The millimetre limits are stored even while mil is shown, so that switching mil off restores
    // them.
    MinMm_ = minMm;
    MaxMm_ = maxMm;
    if (Mil_) {
        Min_ = double(Round(minMm * MilPerMm * 10) / 10);
        Max_ = double(Round(maxMm * MilPerMm * 10) / 10);
    } else {
        Min_ = minMm;
        Max_ = maxMm;
    }
    UpdateMaxLength();
    SetValue(mm);
}

void TLaySpinEdit::SetMil(bool mil)
{
    if (mil == Mil_)
        return;
    // Must be read before Mil_ flips, since Value divides by MilPerMm only while Mil_ is set.
    const double mm = Value();
    Mil_ = mil;
    if (mil) {
        // Whole mils as limits, one decimal, a tenth of a mil per step.
        Decimals_ = 1;
        Step_ = 0.1;
        Min_ = double(Round(MinMm_ * MilPerMm * 10) / 10);
        Max_ = double(Round(MaxMm_ * MilPerMm * 10) / 10);
    } else {
        Decimals_ = DecimalsMm_;
        Step_ = StepMm_;
        Min_ = MinMm_;
        Max_ = MaxMm_;
    }
    Unit_->setText(mil ? QStringLiteral("mil") : QStringLiteral("mm"));
    UpdateMaxLength();
    // SetValue converts the kept millimetre value into the new unit and formats it with the new
    // decimals.
    SetValue(mm);
}

void TLaySpinEdit::SetMitEinheit(bool on) { Unit_->setVisible(on); }
void TLaySpinEdit::SetSpinVisible(bool on) { Spin_->setVisible(on); }

void TLaySpinEdit::SetHighlighted(bool on)
{
    if (Highlighted_ == on)
        return;
    Highlighted_ = on;
    ApplyColours();
}

bool TLaySpinEdit::Editing() const { return Edit_->hasFocus() || Leaving_; }

QString TLaySpinEdit::Format(double shown) const { return QString::number(shown, 'f', Decimals_); }

void TLaySpinEdit::UpdateMaxLength()
{
    // Five characters, or as many as the widest value of the range needs.
    const int n = std::max<int>({5, int(Format(Max_).size()), int(Format(Min_).size())});
    Edit_->setMaxLength(n);
    // Never narrower than the widest value of the range (QLineEdit keeps
    // 2 px beside its text), so a crowded panel cannot cut a value off.
    const QFontMetrics fm(Edit_->font());
    Edit_->setMinimumWidth(std::max(fm.horizontalAdvance(Format(Max_)), fm.horizontalAdvance(Format(Min_))) + 5);
}

void TLaySpinEdit::ShowNormalForm()
{
    const QString t = Format(std::clamp(Shown_, Min_, Max_));
    // The text is replaced only when it differs, which leaves the caret alone when nothing
    // changed.
    if (Edit_->text() != t)
        Edit_->setText(t);
    if (TextBad_) {
        TextBad_ = false;
        ApplyColours();
    }
    Clamped_ = false;
    Below_ = false;
}

void TLaySpinEdit::ApplyColours()
{
    QString fg = QStringLiteral("yellow"), bg = QStringLiteral("black");
    // Precedence: disabled first, then unparseable text, then highlighted, then the normal yellow
    // on black.
    if (!isEnabled()) {
        fg = QStringLiteral("silver");
        bg = QStringLiteral("gray");
    } else if (TextBad_) {
        fg = QStringLiteral("white");
        bg = QStringLiteral("#7a0000");
    } else if (Highlighted_) {
        fg = QStringLiteral("white");
        bg = QStringLiteral("red");
    }
    Edit_->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; }").arg(fg, bg));
}

void TLaySpinEdit::changeEvent(QEvent* e)
{
    QFrame::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        ApplyColours();
}

void TLaySpinEdit::Complain()
{
    QString message;
    if (TextBad_)
        message = Tr(tx::NotANumber).arg(Edit_->text(), Format(Shown_));
    else
        message = Tr(tx::ValueClamped).arg(Format(Min_), Format(Max_));
    // The message also stays as the edit field's tool-tip; TextEdited clears it once bad text
    // parses again. The pop-up appears just below the box, and only while the box is visible.
    Edit_->setToolTip(message);
    if (isVisible())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), message, this);
    emit BadInput(message);
}

void TLaySpinEdit::ApplyShown(double shown, bool userChange)
{
    const double v = std::clamp(Round4(shown), Min_, Max_);
    // Compared after rounding and clamping, so typing "5.00" over 5, or spinning past a limit,
    // changes nothing and raises no signal.
    const bool changed = v != Shown_;
    // Backup goes out before Shown_ changes, and only for the first change of an edit period.
    // Recorded_ is reset on focus in, on focus out and by EndPeriod.
    if (changed && userChange && !Recorded_) {
        Recorded_ = true;
        emit Backup();
    }
    Shown_ = v;
    if (changed && userChange)
        emit EditChange();
}

void TLaySpinEdit::TextEdited(const QString& typed)
{
    QString t = typed;
    // For example, "1,5" becomes "1.5".
    if (t.contains(QLatin1Char(','))) {
        // A comma reads as the decimal point; the caret stays where it was.
        const int caret = Edit_->cursorPosition();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        Edit_->setText(t);
        Edit_->setCursorPosition(caret);
    }
    const QString s = t.trimmed();
    // ParseFiniteNumber takes a byte view, hence the Latin-1 copy of the trimmed text.
    const QByteArray latin = s.toLatin1();
    const auto parsed = ParseFiniteNumber(std::string_view(latin.constData(), size_t(latin.size())));
    const double d = parsed.value_or(0);
    const bool wasBad = TextBad_;
    if (!parsed) {
        // The value stays what it was; say so unless the text is on its way to a number.
        TextBad_ = true;
        Clamped_ = false;
        Below_ = false;
        // With a range of 0.5..10, "abc" complains at once but "-" does not.
        if (!Unfinished(s))
            Complain();
        if (!wasBad)
            ApplyColours();
        return;
    }
    TextBad_ = false;
    if (wasBad) {
        Edit_->setToolTip(QString());
        ApplyColours();
    }
    // Same range: "20" is applied as 10 and marked clamped, so the complaint waits for Return or
    // for leaving the box. "0" is below the range and is not applied; "0.7" typed on from it is
    // applied.
    Clamped_ = Round4(d) < Min_ || Round4(d) > Max_;
    // A number below the range may be the start of a longer one ("0" of "0.5"):
    // it is taken, clamped, only when the box is left.
    Below_ = Round4(d) < Min_;
    if (!Below_)
        ApplyShown(d, true);
}

void TLaySpinEdit::SpinSteps(int n, bool roundTo10)
{
    double v = Shown_ + n * Step_;
    if (roundTo10)
        v = std::nearbyint(v / (10 * Step_)) * 10 * Step_;
    TextBad_ = false;
    ApplyShown(v, true);
    ShowNormalForm();
}

void TLaySpinEdit::SpinClick(int direction, bool ctrl)
{
    double v = Shown_ + (ctrl ? 5 : 1) * direction * Step_;
    // With ctrl, a click moves five steps and snaps to a multiple of five steps: with step 0.1,
    // 1.23 gives 1.73, which snaps to 1.5.
    if (ctrl)
        v = std::nearbyint(v / (5 * Step_)) * 5 * Step_;
    TextBad_ = false;
    ApplyShown(v, true);
    ShowNormalForm();
}

void TLaySpinEdit::SpinStarted()
{
    QWidget* f = QApplication::focusWidget();
    // The edit field itself is not remembered, so spinning while typing leaves the focus in the
    // field.
    FocusBeforeSpin_ = f == Edit_ ? nullptr : f;
    Edit_->setFocus(Qt::OtherFocusReason);
}

void TLaySpinEdit::SpinFinished()
{
    if (FocusBeforeSpin_) {
        FocusBeforeSpin_->setFocus(Qt::OtherFocusReason);
        FocusBeforeSpin_ = nullptr;
    }
}

bool TLaySpinEdit::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Edit_) {
        switch (e->type()) {
        case QEvent::FocusIn:
            // A new edit period starts, so the next change raises Backup again.
            Recorded_ = false;
            emit EditEnter();
            break;
        case QEvent::FocusOut:
            // Leaving_ keeps Editing() true while the signals raised below run, since the field
            // has already lost the focus.
            Leaving_ = true;
            // A number below the range waits until now; it becomes the minimum unless the text was
            // bad.
            if (Below_ && !TextBad_)
                ApplyShown(Min_, true);
            Below_ = false;
            if (TextBad_ || Clamped_)
                Complain();
            ShowNormalForm();
            Leaving_ = false;
            Recorded_ = false;
            emit EditExit();
            break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
                SpinSteps(k->key() == Qt::Key_Up ? 1 : -1, false);
                // Up and Down step the value and are consumed, so the line edit never sees them.
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, e);
}

} // namespace corvenna
