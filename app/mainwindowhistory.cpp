#include "app/mainwindow.h"

#include "app/canvas.h"
#include "app/messenger.h"
#include "app/rememberedchoices.h"
#include "app/undokeys.h"

#include <QLineEdit>
#include <QScrollBar>

// Undo and redo: every change of the composed picture is recorded in the
// edit history as the state it leads to; taking a step back or forward
// shows that state's canvas and puts its caption, text box and slider back.

void MainWindow::bindHistory()
{
    // A picture the canvas lets go of stays with the history for undo.
    canvas()->surface().setLetGoListener(
        [this](SurfacePicture picture) { m_history.keepPicture(std::move(picture)); });
    auto *keys = new UndoKeys(this, {m_controls.captionEdit, m_controls.addressEdit},
                              [this] { return m_history.redoSteps() > 0; });
    connect(keys, &UndoKeys::undoRequested, this, &MainWindow::undo);
    connect(keys, &UndoKeys::redoRequested, this, &MainWindow::redo);
}

EditState MainWindow::shownState() const
{
    const CanvasSurface &surface = canvas()->surface();
    return {m_caption, m_controls.sizeSlider->value(), surface.content(),
            surface.image().sizeInBytes()};
}

void MainWindow::recordStep(EditKind kind)
{
    m_history.record(shownState(), kind);
}

void MainWindow::undo()
{
    // A drag still under way ends here as a step of its own.
    recordStep(EditKind::Drag);
    const auto swap = [this](SurfacePicture picture) {
        return canvas()->exchangePicture(std::move(picture));
    };
    afterHistoryMove(m_history.undo(canvas()->surface(), swap), tr("无法撤销"),
                     tr("内存不足，无法撤销这一步"));
}

void MainWindow::redo()
{
    const auto swap = [this](SurfacePicture picture) {
        return canvas()->exchangePicture(std::move(picture));
    };
    afterHistoryMove(m_history.redo(canvas()->surface(), swap), tr("无法重做"),
                     tr("内存不足，无法重做这一步"));
}

void MainWindow::afterHistoryMove(EditHistory::Outcome outcome, const QString &title,
                                  const QString &shortOfMemory)
{
    if (outcome == EditHistory::Outcome::OutOfMemory)
        m_messenger->tell(Notice::warning(title, shortOfMemory));
    if (outcome == EditHistory::Outcome::Done)
        showCaptionOf(m_history.current());
}

// The canvas already shows the state; the caption, the caption box and the
// slider follow it without drawing or recording anything again. Setting the
// box's text clears its own undo, which from here on would take back text
// the history has already taken back.
void MainWindow::showCaptionOf(const EditState &state)
{
    const bool styleChanged = !(state.caption.style == m_caption.style);
    m_caption = state.caption;
    QLineEdit *captionEdit = m_controls.captionEdit;
    if (captionEdit->text() != state.caption.text) {
        const QSignalBlocker quiet(captionEdit);
        captionEdit->setText(state.caption.text);
    }
    const QSignalBlocker quiet(m_controls.sizeSlider);
    m_controls.sizeSlider->setValue(state.sizeSlider);
    if (styleChanged && m_remembered)
        m_remembered->setCaptionStyle(state.caption.style);
}
