#include "app/mainwindow.h"

#include "app/canvas.h"
#include "app/canvasmenu.h"
#include "app/stylecommands.h"
#include "app/undokeys.h"

// The canvas menu runs the same commands as the keys and buttons: a style
// choice is one step of the history and is remembered like any other, and
// undo and redo go the way the keys' do.
void MainWindow::bindCanvasMenu()
{
    auto *menu = new CanvasMenu(canvas(), [this] { return m_caption.style; });
    connect(menu, &CanvasMenu::styleChosen, this,
            [this](const CaptionStyle &style) { changeStyle(style, EditKind::Style); });
    connect(menu, &CanvasMenu::boxColorChosen, this, [this] { chooseStyle(chooseBoxColor); });
    connect(menu, &CanvasMenu::strokeColorChosen, this, [this] { chooseStyle(chooseStrokeColor); });
    connect(menu, &CanvasMenu::cropChosen, this, &MainWindow::cropPicture);
    connect(menu, &CanvasMenu::undoChosen, m_undoKeys, &UndoKeys::undo);
    connect(menu, &CanvasMenu::redoChosen, m_undoKeys, &UndoKeys::redo);
    connect(menu, &CanvasMenu::copyChosen, this, &MainWindow::copyPicture);
    connect(menu, &CanvasMenu::pasteChosen, this, &MainWindow::pastePicture);
    connect(menu, &CanvasMenu::fitChosen, canvas(), &PictureView::fit);
    connect(menu, &CanvasMenu::actualPixelsChosen, canvas(), &PictureView::showActualPixels);
}
