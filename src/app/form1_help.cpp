// Help: the help window at the page of a topic, and F1 in the dialogs.

#include "app/form1.h"

#include "app/help_pages.h"
#include "app/help_window.h"
#include "app/language.h"

#include <QApplication>
#include <QKeyEvent>

namespace corvenna {

namespace {

// F1 in a window that has a help topic asks for it, as its help button does.
// The main window is left alone: there F1 chooses the active layer.
class THelpKeyFilter : public QObject {
public:
    THelpKeyFilter(TForm1& w, QObject* parent) : QObject(parent), W_(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if ((t != QEvent::KeyPress && t != QEvent::ShortcutOverride) ||
            static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1 ||
            static_cast<QKeyEvent*>(e)->modifiers() != Qt::NoModifier || !watched->isWidgetType())
            return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window == &W_)
            return false;
        const int topic = HelpTopicOf(*window);
        if (topic <= 0)
            return false;
        // The key is the dialog's: no shortcut of the main window may take it.
        e->accept();
        if (t == QEvent::KeyPress)
            W_.HelpRequest(topic);
        return true;
    }

private:
    TForm1& W_;
};

} // namespace

void TForm1::BuildHelp() { qApp->installEventFilter(new THelpKeyFilter(*this, this)); }

void TForm1::HelpRequest(int topic)
{
    const QString page = HelpPage(HelpRoot(ProgramDir_), Sprache(), topic);
    if (page.isEmpty())
        return;
    // Help asked for from a modal dialog belongs to that dialog, or the
    // dialog would keep the reader from scrolling it.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = this;
    if (!HelpWindow_) {
        HelpWindow_ = new THelpWindow(owner);
        connect(HelpWindow_, &QObject::destroyed, this, [this] { HelpWindow_ = nullptr; });
    } else if (HelpWindow_->parentWidget() != owner) {
        const QRect where = HelpWindow_->geometry();
        HelpWindow_->setParent(owner, Qt::Window);
        HelpWindow_->setGeometry(where);
    }
    HelpWindow_->ShowPage(page);
}

} // namespace corvenna
