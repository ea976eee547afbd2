/*
 * Shows a content widget in a strip without scroll bars, scrolled by two auto-repeating arrow
 * buttons and the mouse wheel. The content keeps its size hint and the strip takes its height.
 * Refresh runs on resizes, on every scroll change and, queued, after the content's layout changes;
 * it shows the arrows only while the content is too wide and enables each by the scroll position.
 */
#include "app/page_scroller_widget.h"

#include "app/language.h"
#include "app/texts_help.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace corvenna {

namespace {
constexpr int ArrowWidth = 14;
constexpr int Step = 54; // two buttons of the bar
} // namespace

TPageScroller::TPageScroller(QWidget* content, QWidget* parent) : QWidget(parent), Content_(content)
{
    setObjectName(QStringLiteral("PageScroller1"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // direction is -1 for back and 1 for forward, so each click or auto-repeat while held moves
    // Step pixels.
    auto arrow = [this](Qt::ArrowType type, const char* name, int direction) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setArrowType(type);
        b->setAutoRaise(true);
        b->setAutoRepeat(true);
        b->setFixedWidth(ArrowWidth);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        const QString text = Tr(type == Qt::LeftArrow ? tx::ScrollToolBarBack : tx::ScrollToolBarForward);
        b->setAccessibleName(text);
        b->setToolTip(text);
        connect(b, &QToolButton::clicked, this, [this, direction] { ScrollBy(direction * Step); });
        return b;
    };
    Back_ = arrow(Qt::LeftArrow, "PageScroller1_Back", -1);
    Forward_ = arrow(Qt::RightArrow, "PageScroller1_Forward", 1);
    Area_ = new QScrollArea(this);
    Area_->setObjectName(QStringLiteral("PageScroller1_Area"));
    Area_->setFrameShape(QFrame::NoFrame);
    Area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content is not stretched to the area, so its width beyond the strip is what can be
    // scrolled.
    Area_->setWidgetResizable(false);
    Area_->setWidget(Content_);
    Content_->installEventFilter(this);
    row->addWidget(Back_);
    row->addWidget(Area_, 1);
    row->addWidget(Forward_);
    // Ignored lets the layout give the strip less width than the content needs; the height is
    // fixed in Refresh.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Every scroll position change re-evaluates which arrow is enabled.
    connect(Area_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Refresh(); });
    Refresh();
}

int TPageScroller::Position() const { return Area_->horizontalScrollBar()->value(); }

void TPageScroller::ScrollBy(int delta)
{
    QScrollBar* bar = Area_->horizontalScrollBar();
    // Clamped to the bar's range, so scrolling past either end stops there.
    bar->setValue(std::clamp(bar->value() + delta, bar->minimum(), bar->maximum()));
}

void TPageScroller::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Refresh();
}

void TPageScroller::wheelEvent(QWheelEvent* e)
{
    const QPoint d = e->angleDelta();
    // One notch of 120 moves Step pixels against the delta: -240 gives 240 / 120 * 54 = 108 pixels
    // forward; integer division makes deltas under 120 move nothing. A horizontal delta wins over
    // a vertical one.
    ScrollBy(-(d.x() != 0 ? d.x() : d.y()) / 120 * Step);
    e->accept();
}

bool TPageScroller::eventFilter(QObject* watched, QEvent* e)
{
    // The bar's own size follows its buttons (hidden commands, say), once its
    // layout has taken the change.
    if (watched == Content_ && (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show))
        QMetaObject::invokeMethod(this, [this] { Refresh(); }, Qt::QueuedConnection);
    // The event is passed on, not consumed.
    return QWidget::eventFilter(watched, e);
}

void TPageScroller::Refresh()
{
    const QSize want = Content_->sizeHint();
    // Resized only on change, always to the size hint, so the content shows at its preferred size.
    if (Content_->size() != want)
        Content_->resize(want);
    setFixedHeight(want.height());
    // The arrows appear only while the bar does not fit.
    const bool fits = want.width() <= width();
    const int value = Area_->horizontalScrollBar()->value();
    Back_->setVisible(!fits);
    Forward_->setVisible(!fits);
    // Back is enabled once scrolled off position 0, Forward until the bar's maximum.
    Back_->setEnabled(value > 0);
    Forward_->setEnabled(value < Area_->horizontalScrollBar()->maximum());
}

} // namespace corvenna
