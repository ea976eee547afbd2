#pragma once
// The macro library panel: the folder tree of the macro root, the preview of
// the chosen macro with its description lines and switches, and the buttons
// to save and delete macros. Dragging the tree's macro or the preview starts
// a drag that the board view accepts; the window does the rest.

#include "edit/macro_library.h"

#include <QTreeWidget>
#include <QWidget>

#include <functional>

class QLineEdit;
class QMimeData;
class QSplitter;
class QToolButton;

namespace corvenna {

struct TRenderState;

// The drag format: the name of the control the drag started from, a line
// break, and the path of the macro shown in the preview.
inline constexpr const char* MacroDragMime = "application/x-corvenna-macro";

class TMacroTree : public QTreeWidget {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;
    // The macro being dragged: the panel fills it in.
    std::function<QMimeData*()> DragData;

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
};

class TMacroPreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit TMacroPreviewBox(QWidget* parent = nullptr);
    std::function<void(QPainter&)> Paint;
    std::function<QMimeData*()> DragData;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QPoint PressAt_;
    bool Pressed_ = false;
};

class TMakroPanel : public QWidget {
    Q_OBJECT
public:
    explicit TMakroPanel(QWidget* parent = nullptr);

    TMacroPreview Preview;

    // What the panel needs from the window.
    std::function<TRenderState()> RenderState;
    std::function<bool()> AutoSpiegeln;
    std::function<int()> ActiveLayer;
    std::function<void(const QString&)> Hint;
    std::function<void(const QString&)> ShowError;
    std::function<void()> SaveRequested;
    std::function<void()> DeleteRequested;

    // Empties the tree and fills it with the folders and macros below root.
    void FillMacroTree(const QString& root);
    QString Root() const { return Root_; }
    // Empty without a chosen node, else the root and the names of the node
    // and its ancestors joined into a path.
    QString SelectedMacroPath() const;
    // The folder a save dialog starts in: the chosen folder, the folder of
    // the chosen macro, or the root.
    QString SelectedFolder() const;
    // Chooses the first node (in tree order) whose name is the file-name part
    // of path, without regard to case; nothing if none is.
    void SelectMacroNode(const QString& path);
    // Removes the chosen node (its file was deleted).
    void RemoveSelectedNode();
    // Shows the macro at path in the preview (see TMacroPreview::Load).
    void LoadMacroPreview(const QString& path);
    // After a change of the active layer: the automatic side choice.
    void ActiveLayerChanged();
    // The drag payload for the control named origin; null without a macro to drag.
    QMimeData* DragData(const QString& origin) const;
    // Whether a drag with these data may drop the preview onto the board.
    bool AcceptsDrag(const QMimeData* data) const;
    // Height of the lower part (preview, lines, buttons), kept in the settings.
    int PreviewHeight() const;
    void SetPreviewHeight(int h);
    void RefreshPreview();

    TMacroTree* Tree() const { return TV_Makros_; }
    TMacroPreviewBox* PreviewBox() const { return PB_Makro_; }

private:
    void RefreshControls();
    void PaintPreview(QPainter& p);

    QString Root_;
    QSplitter* Split_ = nullptr;
    TMacroTree* TV_Makros_ = nullptr;
    QWidget* P_MakroPanel_ = nullptr;
    TMacroPreviewBox* PB_Makro_ = nullptr;
    QLineEdit* E_Makrotext1_ = nullptr;
    QLineEdit* E_Makrotext2_ = nullptr;
    QToolButton* SB_MakroSpiegeln_ = nullptr;
    QToolButton* SB_MakroLayerChange_ = nullptr;
    QToolButton* SB_MakroDurchkontaktieren_ = nullptr;
    QToolButton* SB_MakroSave_ = nullptr;
    QToolButton* SB_MakroDelete_ = nullptr;
};

} // namespace corvenna
