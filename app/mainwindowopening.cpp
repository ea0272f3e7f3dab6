#include "app/mainwindow.h"

#include "app/canvas.h"
#include "app/captionhandle.h"
#include "app/filecommands.h"
#include "app/pictureopening.h"

// Opening a picture: a large photo goes on its way, shown from a reduced
// copy while its full decode runs; it lands on the canvas when the decode
// is done, or as soon as anything needs its pixels. Any other picture is
// read in full at once.

// With unsaved work the person is asked about it once the new picture has
// been read in full, as for any picture, so a photo that cannot be opened
// never brings the question.
bool MainWindow::openChosen(const QString &path)
{
    if (!hasUnsavedChanges() && m_previewsLargePhotos && startOpening(path))
        return canvas()->showsPreview() || finishOpening();
    if (!fileCommands().takePicture(path, m_loader(path)))
        return false;
    afterOpening(path);
    return true;
}

// False when the photo is better read in full at once.
bool MainWindow::startOpening(const QString &path)
{
    std::unique_ptr<PictureOpening> opening =
        PictureOpening::start(path, canvas()->viewport()->size(), m_loader);
    if (!opening)
        return false;
    PictureOpening *started = opening.get();
    connect(started, &PictureOpening::decoded, this, [this, started] {
        if (m_opening.get() == started)
            finishOpening();
    });
    m_opening = std::move(opening);
    if (!started->preview().isNull())
        canvas()->showPreview(started->preview(), started->pictureSize());
    return true;
}

// The photo lands as if it had been read in full when it was opened: the
// same messages, then the crop offer, then what the caption became
// meanwhile. The preview goes first when it fails, so the message stands in
// front of the picture that stays.
bool MainWindow::finishOpening()
{
    if (!m_opening)
        return true;
    const std::unique_ptr<PictureOpening> opening = std::move(m_opening);
    LoadedPicture loaded = opening->take();
    if (!loaded.ok())
        canvas()->dropPreview();
    const bool opened = fileCommands().takePicture(opening->path(), std::move(loaded));
    canvas()->dropPreview();
    m_openedPicture = opened ? canvas()->surface().content().picture : 0;
    if (opened)
        afterOpening(opening->path());
    replayStepsAfterOpening();
    return opened;
}

// For pixel work aimed at a point of the picture on show: true when the
// canvas holds that picture, once a photo on its way has landed; false when
// its decode failed or the crop offer cut it, and the point meant nothing,
// nor does the rest of a drag that started there.
bool MainWindow::finishOpeningUnderPointer()
{
    if (!m_opening)
        return true;
    finishOpening();
    if (canvas()->surface().content().picture == m_openedPicture)
        return true;
    m_captionHandle->cancelDrag();
    return false;
}

void MainWindow::afterOpening(const QString &path)
{
    m_pictureFiles.opened(pictureShown(), path);
    markSaved();
    recordStep(EditKind::Picture);
    offerCrop();
}
