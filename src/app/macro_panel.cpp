/*
 * Builds the macro panel: a tree of the macro root over a preview box with two description lines
 * and five tool buttons, all in a vertical splitter. Choosing a tree node loads that file into the
 * shared TMacroPreview, and RefreshControls then copies its state back into the buttons and lines;
 * the buttons and lines write user changes into Preview. The tree and the preview box both start
 * drags through DragData, whose payload always carries the preview's path, and AcceptsDrag checks
 * such a payload on drop. Anything that needs the window goes through the std::function hooks,
 * each tested before use.
 */
#include "app/macro_panel.h"

#include "app/language.h"
#include "app/texts_macro.h"
#include "model/macro_file.h"
#include "model/text_codec.h"
#include "view/macro_preview.h"
#include "view/render.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace corvenna {

namespace {

// Item data role that stores whether a node is a folder; IsFolder reads it and treats a null item
// as no folder.
constexpr int FolderRole = Qt::UserRole;

bool IsFolder(const QTreeWidgetItem* item) { return item && item->data(0, FolderRole).toBool(); }

// Adds one item per node under parent, or at the top of tree when parent is null, then recurses
// into the node's children. Only macro files get the drag flag, so folders cannot be dragged.
void AddNodes(const std::vector<TMacroNode>& nodes, QTreeWidgetItem* parent, QTreeWidget* tree, const QIcon& folder,
              const QIcon& file)
{
    for (const TMacroNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.Name);
        item->setData(0, FolderRole, n.Folder);
        item->setIcon(0, n.Folder ? folder : file);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!n.Folder)
            flags |= Qt::ItemIsDragEnabled;
        item->setFlags(flags);
        AddNodes(n.Children, item, tree, folder, file);
    }
}

QToolButton* MakeButton(QWidget* parent, const char* name, const TText& hint, const char* icon, bool checkable)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    // Icons come from the resources: "save" gives ":/icons/save.svg".
    b->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
    b->setAutoRaise(true);
    b->setCheckable(checkable);
    b->setToolTip(HintTip(hint));
    b->setStatusTip(HintHelp(hint));
    b->setAccessibleName(HintTip(hint));
    return b;
}

} // namespace

// ---------------------------------------------------------------- tree and box

QStringList TMacroTree::mimeTypes() const { return {QLatin1String(MacroDragMime)}; }

// The payload does not depend on the dragged items: it comes from the panel's preview, and a null
// result starts no drag.
QMimeData* TMacroTree::mimeData(const QList<QTreeWidgetItem*>&) const { return DragData ? DragData() : nullptr; }

TMacroPreviewBox::TMacroPreviewBox(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(60, 60);
}

void TMacroPreviewBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (Paint)
        Paint(p);
}

void TMacroPreviewBox::mousePressEvent(QMouseEvent* e)
{
    // Only a left-button press arms a drag; PressAt_ is the start point for the distance check.
    Pressed_ = e->button() == Qt::LeftButton;
    PressAt_ = e->position().toPoint();
}

void TMacroPreviewBox::mouseMoveEvent(QMouseEvent* e)
{
    if (!Pressed_ || !(e->buttons() & Qt::LeftButton) ||
        (e->position().toPoint() - PressAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    // Disarmed before the drag, so one press starts at most one drag.
    Pressed_ = false;
    QMimeData* data = DragData ? DragData() : nullptr;
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // exec returns once the drop ends; QDrag owns the mime data from here on.
    drag->exec(Qt::CopyAction);
}

// ---------------------------------------------------------------- panel

TMakroPanel::TMakroPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("P_MakroContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    Split_ = new QSplitter(Qt::Vertical, this);
    Split_->setObjectName(QStringLiteral("Splitter2"));
    Split_->setChildrenCollapsible(false);
    column->addWidget(Split_);

    TV_Makros_ = new TMacroTree(Split_);
    TV_Makros_->setObjectName(QStringLiteral("TV_Makros"));
    TV_Makros_->setAccessibleName(Tr(tx::TV_Makros));
    TV_Makros_->setHeaderHidden(true);
    TV_Makros_->setDragEnabled(true);
    TV_Makros_->setDragDropMode(QAbstractItemView::DragOnly);
    TV_Makros_->setDefaultDropAction(Qt::CopyAction);
    TV_Makros_->DragData = [this] { return DragData(QStringLiteral("TV_Makros")); };
    // Loading comes first, so the refresh shows the newly loaded macro in the buttons and lines.
    connect(TV_Makros_, &QTreeWidget::currentItemChanged, this, [this] {
        LoadMacroPreview(SelectedMacroPath());
        RefreshControls();
    });

    P_MakroPanel_ = new QWidget(Split_);
    P_MakroPanel_->setObjectName(QStringLiteral("P_MakroPanel"));
    auto* lower = new QVBoxLayout(P_MakroPanel_);
    lower->setContentsMargins(2, 2, 2, 2);
    lower->setSpacing(2);
    PB_Makro_ = new TMacroPreviewBox(P_MakroPanel_);
    PB_Makro_->setObjectName(QStringLiteral("PB_Makro"));
    PB_Makro_->setAccessibleName(Tr(tx::PB_Makro));
    PB_Makro_->Paint = [this](QPainter& p) { PaintPreview(p); };
    PB_Makro_->DragData = [this] { return DragData(QStringLiteral("PB_Makro")); };
    lower->addWidget(PB_Makro_, 1);
    // Makes one description line bound to a string member of TMacroPreview; each user edit
    // converts the text into that member and marks the description changed.
    auto line = [&](const char* name, const TText& text, std::string TMacroPreview::*field) {
        auto* e = new QLineEdit(P_MakroPanel_);
        e->setObjectName(QLatin1String(name));
        e->setAccessibleName(Tr(text));
        e->setPlaceholderText(Tr(text));
        e->setMaxLength(int(MacroLineBytes));
        // textEdited fires only on typing, not on the setText calls in RefreshControls, so a
        // refresh never sets DescriptionChanged.
        connect(e, &QLineEdit::textEdited, this, [this, field](const QString& t) {
            Preview.*field = ToCp1252(t);
            Preview.DescriptionChanged = true;
        });
        lower->addWidget(e);
        return e;
    };
    E_Makrotext1_ = line("E_Makrotext1", tx::E_Makrotext1, &TMacroPreview::Line1);
    E_Makrotext2_ = line("E_Makrotext2", tx::E_Makrotext2, &TMacroPreview::Line2);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    SB_MakroSpiegeln_ = MakeButton(P_MakroPanel_, "SB_MakroSpiegeln", tx::SB_MakroSpiegeln, "hmirror", true);
    SB_MakroLayerChange_ = MakeButton(P_MakroPanel_, "SB_MakroLayerChange", tx::SB_MakroLayerChange, "macro_side", true);
    SB_MakroDurchkontaktieren_ =
        MakeButton(P_MakroPanel_, "SB_MakroDurchkontaktieren", tx::SB_MakroDurchkontaktieren, "macro_plated", true);
    SB_MakroSave_ = MakeButton(P_MakroPanel_, "SB_MakroSave", tx::SB_MakroSave, "save", false);
    SB_MakroDelete_ = MakeButton(P_MakroPanel_, "SB_MakroDelete", tx::SB_MakroDelete, "delete", false);
    // The three switches change Preview and repaint; RefreshControls sets them with signals
    // blocked, so loading a macro does not feed back into these setters.
    connect(SB_MakroSpiegeln_, &QToolButton::toggled, this, [this](bool on) {
        Preview.SetMirrored(on);
        RefreshPreview();
    });
    connect(SB_MakroLayerChange_, &QToolButton::toggled, this, [this](bool on) {
        Preview.SetOtherSide(on);
        RefreshPreview();
    });
    connect(SB_MakroDurchkontaktieren_, &QToolButton::toggled, this, [this](bool on) {
        Preview.SetPlated(on);
        RefreshPreview();
    });
    connect(SB_MakroSave_, &QToolButton::clicked, this, [this] {
        if (SaveRequested)
            SaveRequested();
    });
    connect(SB_MakroDelete_, &QToolButton::clicked, this, [this] {
        if (DeleteRequested)
            DeleteRequested();
    });
    for (QToolButton* b : {SB_MakroSpiegeln_, SB_MakroLayerChange_, SB_MakroDurchkontaktieren_, SB_MakroSave_,
                           SB_MakroDelete_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    lower->addLayout(buttons);
    // The tree, index 0, takes the extra height when the splitter grows.
    Split_->setStretchFactor(0, 1);
    RefreshControls();
}

void TMakroPanel::FillMacroTree(const QString& root)
{
    Root_ = root;
    // The message's carriage returns become spaces and the root is appended in lower case.
    if (Hint)
        Hint(Tr(tx::MakrosEinlesen).replace(QLatin1Char('\r'), QLatin1Char(' ')) + root.toLower());
    const std::vector<TMacroNode> nodes = ScanMacroFolder(root);
    {
        // With signals blocked, clearing and refilling emit no currentItemChanged, so the preview
        // keeps its macro; painting stays off until all items are in.
        const QSignalBlocker block(TV_Makros_);
        TV_Makros_->setUpdatesEnabled(false);
        TV_Makros_->clear();
        const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
        const QIcon file = style()->standardIcon(QStyle::SP_FileIcon);
        AddNodes(nodes, nullptr, TV_Makros_, folder, file);
        TV_Makros_->setUpdatesEnabled(true);
    }
    if (Hint)
        Hint(QString());
    RefreshControls();
}

QString TMakroPanel::SelectedMacroPath() const
{
    const QTreeWidgetItem* item = TV_Makros_->currentItem();
    if (!item)
        return {};
    QStringList parts;
    // Names are collected from the node up to the top: node "b" in folder "a" under root /m gives
    // /m/a/b.
    for (; item; item = item->parent())
        parts.prepend(item->text(0));
    return QDir(Root_).filePath(parts.join(QLatin1Char('/')));
}

QString TMakroPanel::SelectedFolder() const
{
    const QTreeWidgetItem* item = TV_Makros_->currentItem();
    if (!item)
        return Root_;
    const QString path = SelectedMacroPath();
    // A folder node gives its own path, a macro node the folder that holds it.
    return IsFolder(item) ? path : QFileInfo(path).path();
}

void TMakroPanel::SelectMacroNode(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        return;
    // Only the file name is compared, so of two macros with the same name in different folders the
    // first in tree order wins; setCurrentItem then loads it through currentItemChanged.
    for (QTreeWidgetItemIterator it(TV_Makros_); *it; ++it)
        if ((*it)->text(0).compare(name, Qt::CaseInsensitive) == 0) {
            TV_Makros_->setCurrentItem(*it);
            TV_Makros_->scrollToItem(*it);
            return;
        }
}

void TMakroPanel::RemoveSelectedNode()
{
    delete TV_Makros_->currentItem();
    RefreshControls();
}

void TMakroPanel::LoadMacroPreview(const QString& path)
{
    // Without the hooks automatic mirroring counts as off and the side as LayerC1.
    const auto r = Preview.Load(path, AutoSpiegeln && AutoSpiegeln(), ActiveLayer ? ActiveLayer() : LayerC1);
    if (r.WriteBackFailed && ShowError)
        ShowError(r.Message);
    // The controls are refreshed only when the load reports a macro read.
    if (r.Loaded)
        RefreshControls();
}

void TMakroPanel::ActiveLayerChanged()
{
    // Refreshes only when automatic mirroring is on and ApplyAutoSide reports that the side
    // changed.
    if (AutoSpiegeln && AutoSpiegeln() && ActiveLayer && Preview.ApplyAutoSide(ActiveLayer()))
        RefreshControls();
}

QMimeData* TMakroPanel::DragData(const QString& origin) const
{
    if (Preview.Objects.empty())
        return nullptr;
    auto* data = new QMimeData;
    // For example "PB_Makro", a line break and the preview path, in UTF-8.
    data->setData(QLatin1String(MacroDragMime), (origin + QLatin1Char('\n') + Preview.Path).toUtf8());
    return data;
}

bool TMakroPanel::AcceptsDrag(const QMimeData* data) const
{
    if (!data || !data->hasFormat(QLatin1String(MacroDragMime)) || Preview.Objects.empty())
        return false;
    const QString payload = QString::fromUtf8(data->data(QLatin1String(MacroDragMime)));
    const qsizetype cut = payload.indexOf(QLatin1Char('\n'));
    // A payload naming any path other than the one shown now is refused.
    if (cut < 0 || payload.mid(cut + 1) != Preview.Path)
        return false;
    const QString origin = payload.left(cut);
    if (origin == QLatin1String("PB_Makro"))
        return true;
    // From the tree only while a macro that still exists is chosen.
    if (origin != QLatin1String("TV_Makros"))
        return false;
    const QString chosen = SelectedMacroPath();
    return IsMacroPath(chosen) && QFileInfo(chosen).isFile();
}

int TMakroPanel::PreviewHeight() const { return P_MakroPanel_->height(); }

void TMakroPanel::SetPreviewHeight(int h)
{
    // The tree always keeps at least 60 pixels: a 300-pixel splitter with h 100 gives sizes 200
    // and 100, a 120-pixel one grows to 160 and gives 60 and 100.
    const int total = std::max(Split_->height(), h + 60);
    Split_->setSizes({total - h, h});
}

void TMakroPanel::RefreshPreview() { PB_Makro_->update(); }

void TMakroPanel::RefreshControls()
{
    // Blocking signals keeps setChecked from calling back into the Preview setters.
    const auto setChecked = [](QToolButton* b, bool on) {
        const QSignalBlocker block(b);
        b->setChecked(on);
    };
    setChecked(SB_MakroSpiegeln_, Preview.Mirrored);
    setChecked(SB_MakroLayerChange_, Preview.OtherSide);
    setChecked(SB_MakroDurchkontaktieren_, Preview.Plated);
    E_Makrotext1_->setText(FromCp1252(Preview.Line1));
    E_Makrotext2_->setText(FromCp1252(Preview.Line2));
    // The lines can be edited only while a macro is loaded.
    E_Makrotext1_->setEnabled(Preview.Loaded());
    E_Makrotext2_->setEnabled(Preview.Loaded());
    const QString chosen = SelectedMacroPath();
    // Delete is enabled only for a chosen node that names a macro file still on disk.
    SB_MakroDelete_->setEnabled(IsMacroPath(chosen) && QFileInfo(chosen).isFile());
    // The tooltip shows the loaded macro's path, otherwise the load error.
    PB_Makro_->setToolTip(Preview.Loaded() ? QDir::toNativeSeparators(Preview.Path) : Preview.Error);
    RefreshPreview();
}

void TMakroPanel::PaintPreview(QPainter& p)
{
    // Without a RenderState hook the preview is drawn with a default TRenderState.
    const TRenderState st = RenderState ? RenderState() : TRenderState{};
    DrawMacroPreview(p, st, Preview.Objects, PB_Makro_->size(), Preview.OtherSide);
    if (Preview.Error.isEmpty())
        return;
    // A macro that could not be read says why where it would have been shown.
    const QColor bg = st.Colours.Background();
    // White text on a dark background (lightness below 128), black on a light one.
    p.setPen(bg.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black));
    p.drawText(PB_Makro_->rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, Preview.Error);
}

} // namespace corvenna
