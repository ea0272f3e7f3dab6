#include "app/mainwindow.h"

#include "app/canvas.h"
#include "app/canvasmenu.h"
#include "app/rememberedchoices.h"
#include "app/stylecommands.h"
#include "app/undokeys.h"

// The canvas menu runs the same commands as the keys and buttons: a style
// choice is one step of the history and is remembered like any other, and
// undo and redo go the way the keys' do. The round preview only changes the
// view: it is remembered, but no step.
void MainWindow::bindCanvasMenu()
{
    auto *menu = m_canvasMenu = new CanvasMenu(canvas(), [this] { return m_caption.style; });
    connect(menu, &CanvasMenu::styleChosen, this,
            [this](const CaptionStyle &style) { changeStyle(style, EditKind::Style); });
    connect(menu, &CanvasMenu::boxColorChosen, this, [this] { chooseStyle(chooseBoxColor); });
    connect(menu, &CanvasMenu::strokeColorChosen, this, [this] { chooseStyle(chooseStrokeColor); });
    connect(menu, &CanvasMenu::cropChosen, this, &MainWindow::cropPicture);
    connect(menu, &CanvasMenu::undoChosen, m_undoKeys, &UndoKeys::undo);
    connect(menu, &CanvasMenu::redoChosen, m_undoKeys, &UndoKeys::redo);
    menu->setUndoAvailability([this] { return m_undoKeys->canUndo(); },
                              [this] { return m_undoKeys->canRedo(); });
    connect(menu, &CanvasMenu::copyChosen, this, &MainWindow::copyPicture);
    connect(menu, &CanvasMenu::pasteChosen, this, &MainWindow::pastePicture);
    connect(menu, &CanvasMenu::fitChosen, canvas(), &PictureView::fit);
    connect(menu, &CanvasMenu::actualPixelsChosen, canvas(), &PictureView::showActualPixels);
    connect(menu, &CanvasMenu::roundOverlayChosen, this, [this](bool shown) {
        canvas()->setRoundOverlay(shown);
        if (m_remembered)
            m_remembered->setRoundOverlay(shown);
    });
}
