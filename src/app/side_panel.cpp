/*
 * Builds the panel's widgets and keeps the layout in a fixed shape. The vertical layout holds the
 * 18-pixel title bar at index 0 and exactly one more item at index 1: a stretch while there is no
 * content, or else the content widget. The constructor puts the stretch there and hides the panel.
 * SetContent removes whatever sits at index 1 before adding the new item. Clicking the hide button
 * calls HideRequested when the owner has set it, and otherwise the panel hides itself.
 */
#include "app/side_panel.h"

#include "app/language.h"
#include "app/texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvenna {

TSidePanel::TSidePanel(const QString& objectName, const QString& title, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    // Zero margins and spacing let the bar and the content meet each other and the panel's edges
    // with no gap.
    Layout_ = new QVBoxLayout(this);
    Layout_->setContentsMargins(0, 0, 0, 0);
    Layout_->setSpacing(0);

    auto* bar = new QWidget(this);
    // Without auto-fill the bar's palette Window colour is never painted, so the black background
    // would not appear.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(pal);
    bar->setFixedHeight(18);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 1, 0);
    Title_ = new QLabel(title, bar);
    QFont f = Title_->font();
    f.setBold(true);
    Title_->setFont(f);
    row->addWidget(Title_, 1);
    auto* hideButton = new QToolButton(bar);
    // The button's object name is the panel's name plus "_Hide", so each panel's button can be
    // found by a name of its own.
    hideButton->setObjectName(objectName + QStringLiteral("_Hide"));
    hideButton->setIcon(QIcon(QStringLiteral(":/icons/hide.svg")));
    hideButton->setIconSize(QSize(12, 12));
    hideButton->setAutoRaise(true);
    hideButton->setFixedSize(16, 16);
    hideButton->setToolTip(HintTip(tx::PanelHide));
    hideButton->setStatusTip(HintHelp(tx::PanelHide));
    // An owner that sets HideRequested takes over hiding, so it can act on it. Without a handler
    // the panel simply hides itself.
    connect(hideButton, &QToolButton::clicked, this, [this] {
        if (HideRequested)
            HideRequested();
        else
            this->hide();
    });
    row->addWidget(hideButton);
    Layout_->addWidget(bar);
    // This stretch keeps the bar at the top while there is no content. It is the item that
    // SetContent takes out at index 1.
    Layout_->addStretch(1);
    setVisible(false);
}

void TSidePanel::SetContent(QWidget* content)
{
    // Old content is taken out of the layout and deleted once control returns to the event loop,
    // not at once.
    if (Content_) {
        Layout_->removeWidget(Content_);
        Content_->deleteLater();
    } else {
        // With no content, index 1 holds the stretch item. takeAt hands that item over without
        // deleting it, so it is deleted here.
        delete Layout_->takeAt(1);
    }
    Content_ = content;
    // The content gets stretch factor 1 so it fills the space below the bar. A null content puts
    // the stretch back, so index 1 is always filled.
    if (content)
        Layout_->addWidget(content, 1);
    else
        Layout_->addStretch(1);
}

void TSidePanel::SetTitle(const QString& title) { Title_->setText(title); }

} // namespace corvenna
