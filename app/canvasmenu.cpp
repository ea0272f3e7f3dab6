/*
 * Builds the canvas's context menu once, in the constructor, and turns its entries into signals.
 * Style entries take the caption's present style from the CurrentStyle callback, change one part
 * of it, and emit styleChosen with the result; command entries come from the commandEntries table
 * and each emits its own signal. Ticks and enabled states are not kept in step while things
 * change: showCurrentState sets them from the callbacks each time the menu is about to open. An
 * event filter on the canvas and its viewport opens the menu on a context-menu request.
 */
#include "app/canvasmenu.h"

#include "app/stylecommands.h"
#include "app/windowkeys.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

// The commands that otherwise have keys only, in the menu's order; an empty
// text starts a new group.
struct CommandEntry
{
    const char *text;
    QKeySequence keys;
    // The signal the entry emits; addAction connects the action straight to it. It is null on
    // separator rows.
    void (CanvasMenu::*chosen)();
};

QList<CommandEntry> commandEntries()
{
    // Each {nullptr, {}, nullptr} row marks a separator.
    return {
        {QT_TRANSLATE_NOOP("CanvasMenu", "裁剪头像"), WindowKeys::crop(), &CanvasMenu::cropChosen},
        {nullptr, {}, nullptr},
        {QT_TRANSLATE_NOOP("CanvasMenu", "撤销"), WindowKeys::undo(), &CanvasMenu::undoChosen},
        {QT_TRANSLATE_NOOP("CanvasMenu", "重做"), WindowKeys::redo(), &CanvasMenu::redoChosen},
        {nullptr, {}, nullptr},
        {QT_TRANSLATE_NOOP("CanvasMenu", "复制图片"), QKeySequence(QKeySequence::Copy),
         &CanvasMenu::copyChosen},
        {QT_TRANSLATE_NOOP("CanvasMenu", "粘贴图片"), QKeySequence(QKeySequence::Paste),
         &CanvasMenu::pasteChosen},
        {nullptr, {}, nullptr},
        {QT_TRANSLATE_NOOP("CanvasMenu", "适合窗口"), WindowKeys::fit(), &CanvasMenu::fitChosen},
        {QT_TRANSLATE_NOOP("CanvasMenu", "实际像素"), WindowKeys::actualPixels(),
         &CanvasMenu::actualPixelsChosen},
    };
}

} // namespace

// The canvas is parent to both this object and the menu, so both are deleted with it.
CanvasMenu::CanvasMenu(QAbstractScrollArea *canvas, CurrentStyle currentStyle)
    : QObject(canvas), m_canvas(canvas), m_currentStyle(std::move(currentStyle)),
      m_menu(new QMenu(canvas))
{
    addStyleEntries();
    m_menu->addSeparator();
    addCommandEntries();
    m_menu->addSeparator();
    m_roundOverlay = m_menu->addAction(tr("圆形预览"));
    m_roundOverlay->setCheckable(true);
    connect(m_roundOverlay, &QAction::triggered, this, &CanvasMenu::roundOverlayChosen);
    // States are refreshed just before each opening, which is why nothing else has to update them.
    connect(m_menu, &QMenu::aboutToShow, this, &CanvasMenu::showCurrentState);
    // The right button's request reaches the part that shows the picture;
    // the Menu key's, the canvas that has the focus.
    canvas->installEventFilter(this);
    canvas->viewport()->installEventFilter(this);
}

void CanvasMenu::addStyleEntries()
{
    m_boxShown = m_menu->addAction(tr("显示文字框"));
    m_boxShown->setCheckable(true);
    connect(m_boxShown, &QAction::triggered, this,
            [this](bool shown) { chooseStyle([shown](CaptionStyle &s) { showBox(s, shown); }); });
    m_menu->addAction(tr("文字框颜色…"), this, &CanvasMenu::boxColorChosen);
    m_menu->addSeparator();
    m_menu->addAction(tr("描边颜色…"), this, &CanvasMenu::strokeColorChosen);
    QMenu *widths = m_menu->addMenu(tr("描边宽度"));
    for (const qreal width : strokeWidths()) {
        // A width of 2.0 formats as "2 像素".
        QAction *entry = widths->addAction(tr("%1 像素").arg(width));
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, [this, width] {
            chooseStyle([width](CaptionStyle &s) { setStrokeWidth(s, width); });
        });
        // showCurrentState ticks entries by index, so this list must keep the order of
        // strokeWidths().
        m_widths << entry;
    }
    m_noOutline = m_menu->addAction(tr("无描边"));
    m_noOutline->setCheckable(true);
    connect(m_noOutline, &QAction::triggered, this,
            [this] { chooseStyle([](CaptionStyle &s) { removeOutline(s); }); });
}

// The keys are shown beside the entries and work while the menu is open;
// elsewhere the window's own shortcuts take them.
void CanvasMenu::addCommandEntries()
{
    for (const CommandEntry &entry : commandEntries()) {
        if (!entry.text) {
            m_menu->addSeparator();
            continue;
        }
        // The texts were marked in the "CanvasMenu" context, the same context tr() looks them up
        // in here.
        QAction *action = m_menu->addAction(tr(entry.text), this, entry.chosen);
        action->setShortcut(entry.keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        // Undo and redo are picked out by their signal, not by their position, so reordering the
        // table does not break them.
        if (entry.chosen == &CanvasMenu::undoChosen)
            m_undo = action;
        if (entry.chosen == &CanvasMenu::redoChosen)
            m_redo = action;
    }
}

void CanvasMenu::setRoundOverlayTicked(bool ticked)
{
    m_roundOverlay->setChecked(ticked);
}

void CanvasMenu::setUndoAvailability(std::function<bool()> canUndo, std::function<bool()> canRedo)
{
    m_canUndo = std::move(canUndo);
    m_canRedo = std::move(canRedo);
}

void CanvasMenu::showCurrentState()
{
    // Until setUndoAvailability is called, undo and redo stay enabled.
    if (m_canUndo)
        m_undo->setEnabled(m_canUndo());
    if (m_canRedo)
        m_redo->setEnabled(m_canRedo());
    const CaptionStyle style = m_currentStyle();
    m_boxShown->setChecked(style.boxShown);
    const QList<qreal> widths = strokeWidths();
    for (qsizetype i = 0; i < widths.size(); ++i)
        m_widths[i]->setChecked(style.hasOutline() && style.strokeWidth == widths[i]);
    m_noOutline->setChecked(!style.hasOutline());
}

void CanvasMenu::chooseStyle(const std::function<void(CaptionStyle &)> &change)
{
    CaptionStyle style = m_currentStyle();
    // The change is made to a copy; the caption itself changes only through whoever receives
    // styleChosen.
    change(style);
    Q_EMIT styleChosen(style);
}

// The Menu key comes without a pointer position worth using: the menu then
// opens over the middle of the canvas.
bool CanvasMenu::eventFilter(QObject *, QEvent *event)
{
    // Returning false lets every other event go on to the watched widget.
    if (event->type() != QEvent::ContextMenu)
        return false;
    const auto *request = static_cast<QContextMenuEvent *>(event);
    const QWidget *viewport = m_canvas->viewport();
    m_menu->popup(request->reason() == QContextMenuEvent::Mouse
                      ? request->globalPos()
                      : viewport->mapToGlobal(viewport->rect().center()));
    // Consuming the request keeps the widget's own handler from opening a second menu.
    return true;
}
