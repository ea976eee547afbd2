/*
 * Shows the help HTML pages in a top-level window with back, forward and contents buttons wired to
 * a QTextBrowser. The history buttons follow the browser's availability signals, and the caption
 * follows the page title. ShowPage is the way in: it loads a file and brings the window forward.
 */
#include "app/help_window.h"

#include "app/language.h"
#include "app/texts_help.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvenna {

// Qt::Window makes this a separate top-level window even when it has a parent.
THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("THelpWindow"));
    setWindowTitle(Tr(tx::HelpWindowCaption));
    setAccessibleName(Tr(tx::HelpWindowCaption));
    resize(760, 620);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    auto button = [this, row](const char* name, const TText& text, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(Tr(text));
        b->setToolTip(Tr(text));
        b->setAccessibleName(Tr(text));
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        row->addWidget(b);
        return b;
    };
    Back_ = button("HelpBack", tx::HelpBack, QStyle::SP_ArrowBack);
    Forward_ = button("HelpForward", tx::HelpForward, QStyle::SP_ArrowForward);
    Contents_ = button("HelpContents", tx::HelpContents, QStyle::SP_DirHomeIcon);
    row->addStretch(1);
    column->addLayout(row);
    Browser_ = new QTextBrowser(this);
    Browser_->setObjectName(QStringLiteral("HelpBrowser"));
    Browser_->setAccessibleName(Tr(tx::HelpWindowCaption));
    // Links to our own pages stay in the window; addresses outside go to the
    // desktop's browser.
    Browser_->setOpenLinks(true);
    Browser_->setOpenExternalLinks(true);
    column->addWidget(Browser_, 1);
    // Both history buttons start disabled; from then on backwardAvailable and forwardAvailable
    // drive them.
    Back_->setEnabled(false);
    Forward_->setEnabled(false);
    connect(Back_, &QToolButton::clicked, Browser_, &QTextBrowser::backward);
    connect(Forward_, &QToolButton::clicked, Browser_, &QTextBrowser::forward);
    // The contents of the language of the page shown.
    connect(Contents_, &QToolButton::clicked, this, [this] {
        // The contents page is looked up in the folder of the page shown, so it keeps the language
        // in use; if that folder has no index.html nothing happens.
        const QString index = QFileInfo(Page()).dir().filePath(QStringLiteral("index.html"));
        if (QFileInfo(index).isFile())
            Browser_->setSource(QUrl::fromLocalFile(index));
    });
    connect(Browser_, &QTextBrowser::backwardAvailable, Back_, &QToolButton::setEnabled);
    connect(Browser_, &QTextBrowser::forwardAvailable, Forward_, &QToolButton::setEnabled);
    connect(Browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = Browser_->documentTitle();
        // A page with an HTML title shows as caption, dash and title; a page without one shows the
        // caption alone.
        setWindowTitle(title.isEmpty() ? Tr(tx::HelpWindowCaption)
                                       : Tr(tx::HelpWindowCaption) + QStringLiteral(" – ") + title);
    });
}

void THelpWindow::ShowPage(const QString& file)
{
    // The window is shown before loading, then raised and activated, so a request made while it is
    // behind other windows brings it to the front.
    show();
    Browser_->setSource(QUrl::fromLocalFile(file));
    raise();
    activateWindow();
}

// Empty when the source is not a local file.
QString THelpWindow::Page() const { return Browser_->source().toLocalFile(); }

} // namespace corvenna
