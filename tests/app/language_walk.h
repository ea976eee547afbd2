/*
 * Checks the texts a window shows against the interface language and the space their controls give
 * them. The constructor maps each piece of every catalogue text to a bit set of the languages it
 * belongs to. CheckWindow walks each page of the visible stacks and each tab bar, then every
 * visible widget, and sends each one to a type-specific check. CheckMenu walks menus recursively.
 * All problems pile up as readable strings in Findings, which the caller reads after the checks.
 */
#pragma once
// Looks at what a window shows and lists every text that is empty where its
// control shows text, that belongs to another interface language, or that
// does not fit the width its control gives it.

#include "app/language.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QAbstractSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

#include <functional>
#include <vector>

namespace corvenna::testing {

// Every text of the catalogues (generated from the texts*.h headers).
std::vector<const TText*> CatalogueTexts();

class TTextAudit {
public:
    // Bit 0 is German, bit 1 English, bit 2 French, following the order of forms; sprache indexes
    // these same bits. Example: a piece in both the De and En forms maps to 3.
    explicit TTextAudit(int sprache) : Sprache_(sprache)
    {
        for (const TText* t : CatalogueTexts()) {
            const char* forms[3] = {t->De, t->En, t->Fr};
            for (int lang = 0; lang < 3; ++lang)
                for (const QString& piece : Pieces(QString::fromUtf8(forms[lang])))
                    Languages_[piece] |= 1 << lang;
        }
    }

    // Only ever appended to, never cleared, so one audit collects the findings of every window it
    // checks.
    std::vector<QString> Findings;

    // A text shown in `where`: it must not be a text of another language only.
    void CheckLanguage(const QString& where, const QString& text)
    {
        for (const QString& piece : Pieces(text)) {
            // 0 means the catalogue does not know the piece, which is not flagged here. Example
            // with English (bit 1): a German-only piece has 1, and 1 & 2 is 0, so it is reported;
            // a piece with 3 passes.
            const int langs = Languages_.value(piece);
            if (langs != 0 && !(langs & (1 << Sprache_)))
                Findings.push_back(QStringLiteral("%1: \"%2\" is in another language").arg(where, piece));
            static const QRegularExpression decimalComma(QStringLiteral("\\d,\\d"));
            // The one English caption that has always read with a comma; users
            // and their notes know it by that text.
            static const QString keptAsItReads = QStringLiteral("HPGL scaling with 0,3937 instead of 0.4");
            // Only English uses the decimal point, so a digit-comma-digit in an English text is
            // reported.
            if (Sprache_ == LangEnglish && piece.contains(decimalComma) && piece != keptAsItReads)
                Findings.push_back(QStringLiteral("%1: \"%2\" has a decimal comma").arg(where, piece));
            // German letters in an English or French text: a German text the
            // catalogue does not know (hard-coded).
            static const QString german = QStringLiteral("äöüßÄÖÜ");
            // Only pieces unknown to the catalogue are checked. French is exempt from ü and Ü; one
            // finding per piece, hence the break.
            if (Sprache_ != LangGerman && langs == 0)
                for (QChar c : piece)
                    if (german.contains(c) && !(Sprache_ == LangFrench && (c == u'ü' || c == u'Ü'))) {
                        Findings.push_back(QStringLiteral("%1: \"%2\" looks German").arg(where, piece));
                        break;
                    }
        }
    }

    // Every visible control of a window, each page of its tab widgets and
    // stacks included; Page is called with each page shown.
    void CheckWindow(QWidget* window, const QString& name, const std::function<void(int)>& page = {})
    {
        // Counted across all stacks, so the page callback receives 1, 2, 3 and onwards, not a
        // per-stack index.
        int pages = 0;
        for (QStackedWidget* stack : window->findChildren<QStackedWidget*>()) {
            // Hidden stacks and stacks with a single page have nothing extra to show; their
            // current page is covered by the whole-window pass.
            if (!stack->isVisibleTo(window) || stack->count() < 2)
                continue;
            // The page shown before is restored afterwards, so the final pass sees the window as
            // it was.
            const int was = stack->currentIndex();
            for (int i = 0; i < stack->count(); ++i) {
                stack->setCurrentIndex(i);
                // Settled before each check so that widths reflect the page just made current.
                Settle(window);
                CheckVisible(stack->widget(i), name);
                if (page)
                    page(++pages);
            }
            stack->setCurrentIndex(was);
        }
        // The tab bars of the tab widgets (their pages were checked above).
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
            if (tabs->isVisibleTo(window))
                CheckTabBar(name, tabs->tabBar());
        Settle(window);
        CheckVisible(window, name);
        if (!window->windowTitle().isEmpty())
            CheckLanguage(name + QStringLiteral(" title"), window->windowTitle());
    }

    // The items of a menu and its sub-menus: menus size themselves, so only
    // empty and wrong-language items count.
    void CheckMenu(QMenu* menu, const QString& name)
    {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            const QString where = QStringLiteral("%1 > %2").arg(name, a->objectName());
            // The part after a tab is the shortcut text, which is dropped.
            const QString text = a->text().section(QLatin1Char('\t'), 0, 0);
            // An item with only an icon is allowed to have no text.
            if (text.trimmed().isEmpty() && a->icon().isNull())
                Findings.push_back(where + QStringLiteral(": empty menu item"));
            CheckLanguage(where, text);
            CheckLanguage(where + QStringLiteral(" tip"), a->toolTip());
            CheckLanguage(where + QStringLiteral(" status tip"), a->statusTip());
            if (a->menu())
                CheckMenu(a->menu(), where);
        }
    }

private:
    // Polishes, activates the layout and processes pending events so that geometry is up to date
    // before any width is read.
    static void Settle(QWidget* window)
    {
        window->ensurePolished();
        if (window->layout())
            window->layout()->activate();
        QCoreApplication::processEvents();
    }

    // A text as the user reads it, cut into the pieces the catalogue holds:
    // hint parts, lines; without mnemonics, trailing dots, colons and blanks.
    static QStringList Pieces(const QString& text)
    {
        QStringList out;
        // Splits on |, newline and carriage return. && is protected through \x01, so "&Datei..."
        // becomes "Datei" while "A && B" keeps its &.
        for (QString p : text.split(QRegularExpression(QStringLiteral("[|\\n\\r]")))) {
            p.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
            p.remove(QLatin1Char('&'));
            p.replace(QLatin1Char('\x01'), QLatin1Char('&'));
            p = p.section(QLatin1Char('\t'), 0, 0).trimmed();
            while (p.endsWith(QLatin1Char('.')) || p.endsWith(QLatin1Char(':')) || p.endsWith(QChar(0x2026)))
                p.chop(1);
            p = p.trimmed();
            // Short pieces ("OK", layer names, units) are shared by the languages.
            if (p.size() >= 3 && p.contains(QRegularExpression(QStringLiteral("[^\\W\\d_]{2}"))))
                out.push_back(p);
        }
        return out;
    }

    // The same mnemonic removal as in Pieces, without splitting or trimming.
    static QString Plain(QString text)
    {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return text;
    }

    // Width of the widest line in the widget's own font.
    static int TextWidth(const QWidget* w, const QString& text)
    {
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
        return widest;
    }

    static QString Where(const QString& window, const QWidget* w)
    {
        QString name = w->objectName();
        if (name.isEmpty())
            name = QString::fromLatin1(w->metaObject()->className());
        return QStringLiteral("%1/%2").arg(window, name);
    }

    void Cut(const QString& where, const QString& text, int need, int have)
    {
        Findings.push_back(QStringLiteral("%1: \"%2\" is cut off (needs %3 px, has %4)")
                               .arg(where, text)
                               .arg(need)
                               .arg(have));
    }

    void CheckVisible(QWidget* root, const QString& window)
    {
        // The root is checked too. Each widget goes to the first type that matches, so a widget
        // counts as only one kind.
        QList<QWidget*> all = root->findChildren<QWidget*>();
        all.prepend(root);
        for (QWidget* w : all) {
            // Hidden widgets and widgets 1 px wide or less show nothing to measure.
            if (!w->isVisible() || w->width() <= 1)
                continue;
            const QString where = Where(window, w);
            CheckLanguage(where + QStringLiteral(" tip"), w->toolTip());
            if (auto* l = qobject_cast<QLabel*>(w))
                CheckLabel(where, l);
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                CheckButton(where, b);
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                CheckGroupBox(where, g);
            else if (auto* t = qobject_cast<QTabBar*>(w))
                CheckTabBar(where, t);
            else if (auto* c = qobject_cast<QComboBox*>(w))
                CheckComboBox(where, c);
            else if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly() == false && IsValueBox(e))
                CheckValue(where, e);
        }
    }

    // The edit field of a numeric value box (its value must show whole; a
    // name typed into a text field may scroll).
    static bool IsValueBox(const QLineEdit* e)
    {
        // The parent is matched by class name ending in TLaySpinEdit, alongside any
        // QAbstractSpinBox.
        const QWidget* p = e->parentWidget();
        return p && (qobject_cast<const QAbstractSpinBox*>(p) ||
                     QByteArray(p->metaObject()->className()).endsWith("TLaySpinEdit"));
    }

    void CheckValue(const QString& where, QLineEdit* e)
    {
        const QString text = e->text();
        if (text.isEmpty())
            return;
        const QMargins m = e->textMargins();
        // QLineEdit keeps 2 px on either side of its text.
        const int have = e->contentsRect().width() - m.left() - m.right() - 4;
        const int need = e->fontMetrics().horizontalAdvance(text);
        if (need > have)
            Cut(where + QStringLiteral(" value"), text, need, have);
    }

    void CheckLabel(const QString& where, QLabel* l)
    {
        // Labels showing a pixmap or movie have no text to check.
        if (!l->pixmap().isNull() || l->movie())
            return;
        QString text = l->text();
        // Rich text is reduced to what is read before both the language and the width checks.
        if (Qt::mightBeRichText(text)) {
            QTextDocument doc;
            doc.setHtml(text);
            text = doc.toPlainText();
        }
        CheckLanguage(where, text);
        // Word-wrapped labels break their lines, so their width is not checked.
        if (l->wordWrap() || text.trimmed().isEmpty())
            return;
        // QLabel turns & into a mnemonic only when it has a buddy and is not plain text, so only
        // then is it removed before measuring.
        const QString shown = l->textFormat() == Qt::PlainText || !l->buddy() ? text : Plain(text);
        // Example: 100 px of text, margin 2 and indent -1 give 104, since a negative indent counts
        // as 0.
        const int need = TextWidth(l, shown) + 2 * l->margin() + std::max(0, l->indent());
        const int have = l->contentsRect().width();
        if (need > have)
            Cut(where, shown, need, have);
    }

    void CheckButton(const QString& where, QAbstractButton* b)
    {
        const QString text = Plain(b->text());
        // The language check gets the raw caption because Pieces strips mnemonics itself.
        CheckLanguage(where, b->text());
        auto* tool = qobject_cast<QToolButton*>(b);
        if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        if (text.trimmed().isEmpty()) {
            // Check boxes and radio buttons without a caption stand beside a
            // label; a push button without caption or icon shows nothing.
            if (qobject_cast<QPushButton*>(b) && b->icon().isNull() && b->width() > 24)
                Findings.push_back(where + QStringLiteral(": button without caption"));
            return;
        }
        int have = b->width();
        int need = TextWidth(b, text);
        // The icon's width plus 4 px between icon and caption.
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            const bool check = qobject_cast<QCheckBox*>(b) != nullptr;
            // For check boxes and radio buttons, the room is the style's contents rect beside the
            // indicator, not the whole button.
            const QRect r = b->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                                       &opt, b);
            have = r.width();
            need += icon;
        } else if (tool) {
            // For tool buttons the size hint stands for the whole need and is compared with the
            // full width.
            need = tool->sizeHint().width();
            if (need > have)
                Cut(where, text, need, have);
            return;
        } else if (!qobject_cast<QPushButton*>(b)) {
            // A button that draws its own caption, centred on the whole button.
            need += icon;
        } else {
            QStyleOptionButton opt;
            opt.initFrom(b);
            // For push buttons the room is the contents rect inside the bevel; a menu adds the
            // indicator's width to the need.
            have = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
            need += icon;
            if (auto* p = qobject_cast<QPushButton*>(b); p && p->menu())
                need += b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b);
        }
        if (need > have)
            Cut(where, text, need, have);
    }

    void CheckGroupBox(const QString& where, QGroupBox* g)
    {
        const QString text = Plain(g->title());
        CheckLanguage(where, g->title());
        if (text.trimmed().isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        // The check-box flag is OR-ed in twice when checkable; either way it is set exactly when
        // the group box is checkable.
        opt.subControls = QStyle::SC_GroupBoxLabel | (g->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
        opt.textAlignment = g->alignment();
        opt.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        if (g->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The label's left edge plus the text width must fit the whole box. Example: a label at x
        // 8 with 120 px of text needs 128 px.
        const int need = label.left() + TextWidth(g, text);
        if (need > g->width())
            Cut(where, text, need, g->width());
    }

    void CheckTabBar(const QString& where, QTabBar* t)
    {
        // Horizontal padding the style adds to each tab, added to every tab's text width.
        const int space = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
        for (int i = 0; i < t->count(); ++i) {
            const QString text = Plain(t->tabText(i));
            const QString tab = QStringLiteral("%1 tab %2").arg(where).arg(i);
            CheckLanguage(tab, t->tabText(i));
            if (text.trimmed().isEmpty()) {
                Findings.push_back(tab + QStringLiteral(": empty tab"));
                continue;
            }
            const QRect r = t->tabRect(i);
            const int need = TextWidth(t, text) + space;
            if (need > r.width())
                Cut(tab, text, need, r.width());
            else if (r.right() > t->width() && !t->usesScrollButtons())
                Cut(tab, text, r.right(), t->width());
        }
    }

    void CheckComboBox(const QString& where, QComboBox* c)
    {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        // Any item can become the current one, so each item must fit the edit field.
        const int have = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
        for (int i = 0; i < c->count(); ++i) {
            const QString text = c->itemText(i);
            const QString item = QStringLiteral("%1 item %2").arg(where).arg(i);
            CheckLanguage(item, text);
            const int icon = c->itemIcon(i).isNull() ? 0 : c->iconSize().width() + 4;
            const int need = TextWidth(c, text) + icon;
            if (need > have)
                Cut(item, text, need, have);
        }
    }

    // The interface language checked for, used as a bit index into the values of Languages_.
    int Sprache_;
    // Maps each catalogue piece to the bit set of languages whose forms contain it.
    QHash<QString, int> Languages_;
};

} // namespace corvenna::testing
