#include "app/mainwindow.h"

#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/messenger.h"
#include "app/rememberedchoices.h"
#include "app/undokeys.h"
#include "caption/captionredraw.h"

#include <QLineEdit>
#include <QScrollBar>

#include <utility>

// Undo and redo: every change of the composed picture is recorded in the
// edit history as the state it leads to; taking a step back or forward
// shows that state's canvas and puts its caption, text box and slider back.

void MainWindow::bindHistory()
{
    // A picture the canvas lets go of stays with the history for undo.
    canvas()->surface().setLetGoListener(
        [this](SurfacePicture picture) { m_history.keepPicture(std::move(picture)); });
    m_undoKeys = new UndoKeys(
        this,
        {UndoKeys::textBox(m_controls.captionEdit), UndoKeys::textBox(m_controls.addressEdit)},
        [this] { return canUndo(); }, [this] { return canRedo(); });
    connect(m_undoKeys, &UndoKeys::undoRequested, this, &MainWindow::undo);
    connect(m_undoKeys, &UndoKeys::redoRequested, this, &MainWindow::redo);
}

EditState MainWindow::shownState() const
{
    const CanvasSurface &surface = canvas()->surface();
    return {m_caption, m_controls.sizeSlider->value(), surface.content(), surface.imageBytes()};
}

void MainWindow::recordStep(EditKind kind)
{
    if (m_opening) {
        m_stepsAfterOpening.push_back({m_caption, m_controls.sizeSlider->value(), kind});
    } else {
        m_history.record(shownState(), kind);
        // A photo's file is kept as long as undo can bring the photo back.
        m_photoSource.keepOnly([this](quint64 picture) { return m_history.showsPicture(picture); });
    }
    showFileInTitle();
}

void MainWindow::endMerge()
{
    if (m_opening)
        m_stepsAfterOpening.push_back({m_caption, m_controls.sizeSlider->value(), std::nullopt});
    else
        m_history.endMerge();
}

// The caption changes made while the photo was on its way, drawn on it and
// recorded as they would have been had it been read in full at once.
void MainWindow::replayStepsAfterOpening()
{
    const std::vector<StepAfterOpening> steps = std::exchange(m_stepsAfterOpening, {});
    const Caption shown = m_caption;
    for (const StepAfterOpening &step : steps) {
        if (!step.kind) {
            m_history.endMerge();
            continue;
        }
        m_caption = step.caption;
        drawCaption(canvas()->surface(), m_caption);
        EditState state = shownState();
        state.sizeSlider = step.sizeSlider;
        m_history.record(state, *step.kind);
    }
    m_caption = shown;
}

// A picture the history brings back takes the canvas's place, and the one
// shown goes back to the history.
EditHistory::PictureSwap MainWindow::swapOnCanvas()
{
    return [this](SurfacePicture picture) { return canvas()->exchangePicture(std::move(picture)); };
}

void MainWindow::undo()
{
    finishOpening();
    // A drag still under way ends here as a step of its own.
    recordStep(EditKind::Drag);
    afterHistoryMove(m_history.undo(canvas()->surface(), swapOnCanvas()), tr("无法撤销"),
                     tr("内存不足，无法撤销这一步"));
}

bool MainWindow::canUndo() const
{
    return m_opening || m_history.undoSteps() > 0 || shownState() != m_history.current();
}

bool MainWindow::canRedo() const
{
    return m_history.redoSteps() > 0;
}

void MainWindow::redo()
{
    finishOpening();
    afterHistoryMove(m_history.redo(canvas()->surface(), swapOnCanvas()), tr("无法重做"),
                     tr("内存不足，无法重做这一步"));
}

void MainWindow::afterHistoryMove(EditHistory::Outcome outcome, const QString &title,
                                  const QString &shortOfMemory)
{
    if (outcome == EditHistory::Outcome::OutOfMemory)
        m_messenger->tell(Notice::warning(title, shortOfMemory));
    if (outcome == EditHistory::Outcome::Done)
        showCaptionOf(m_history.current());
    showFileInTitle();
}

// The canvas already shows the state; the caption, the caption box and the
// slider follow it without drawing or recording anything again. Setting the
// box's text clears its own undo, which from here on would take back text
// the history has already taken back.
void MainWindow::showCaptionOf(const EditState &state)
{
    const bool styleChanged = !(state.caption.style == m_caption.style);
    m_caption = state.caption;
    CaptionBox *captionEdit = m_controls.captionEdit;
    if (captionEdit->text() != state.caption.text) {
        const QSignalBlocker quiet(captionEdit);
        captionEdit->setText(state.caption.text);
    }
    const QSignalBlocker quiet(m_controls.sizeSlider);
    m_controls.sizeSlider->setValue(state.sizeSlider);
    if (styleChanged && m_remembered)
        m_remembered->setCaptionStyle(state.caption.style);
}
