#pragma once

#include "app/photosource.h"
#include "app/picturefiles.h"
#include "app/rememberedchoices.h"
#include "app/screenasset.h"
#include "app/windowcontrols.h"
#include "caption/caption.h"
#include "caption/edithistory.h"
#include "caption/surfacecontent.h"
#include "picture/backgroundload.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class CanvasMenu;
class CaptionHandle;
class Clipboard;
class CommonDialog;
class CropAsker;
class CropOffer;
struct CropResult;
class FileCommands;
class Messenger;
class QMimeData;
class PictureOpening;
class UndoKeys;
class UnsavedWorkGuard;

// The one window: builds its controls from the design, draws the start-up
// caption and binds each control to its command. It holds the caption; the
// caption box, the canvas presses, the slider and the style buttons change
// it, and every change is drawn at once. It never gets smaller than the
// design; a larger window gives the extra room to the canvas. Once a
// picture has been opened, pasted or dropped, the title names its file and
// marks unsaved work.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // The caption style, the last folder and the crop offer's answer come
    // from the remembered choices before anything is drawn, and go back to
    // them whenever they change; without them the window starts as designed
    // and keeps nothing.
    explicit MainWindow(std::unique_ptr<RememberedChoices> remembered = nullptr,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    const WindowControls &controls() const { return m_controls; }
    Canvas *canvas() const { return m_controls.canvas; }
    const Caption &caption() const { return m_caption; }
    CommonDialog *dialog() const { return m_dialog; }
    void setMessenger(std::unique_ptr<Messenger> messenger);
    // Whether the composed image differs from what it was at start-up or
    // when last saved or opened.
    bool hasUnsavedChanges() const;

    // A large photo is shown from a reduced copy at once and becomes the
    // canvas picture when its full decode, started at the same time, is
    // done: true then means it is on its way. Anything else, or any photo
    // while there is unsaved work to ask about, is read in full first.
    bool openPicture(const QString &path);
    bool openWithDialog();
    // Takes a photo on its way as soon as its full decode is done, waiting
    // for it; false when there was one and it could not be opened.
    bool finishOpening();
    bool isOpening() const { return m_opening != nullptr; }
    // How pictures are read from files; tests put failures in its way.
    void setPictureLoader(BackgroundLoad::Loader loader) { m_loader = std::move(loader); }
    // Whether large photos are shown from a reduced copy first (the default).
    void setPreviewsLargePhotos(bool previews) { m_previewsLargePhotos = previews; }
    // Ctrl+R: the crop window for the canvas picture; false when cancelled.
    bool cropPicture();
    void setCropAsker(std::unique_ptr<CropAsker> asker);

    void setClipboard(std::unique_ptr<Clipboard> clipboard);
    void copyPicture();
    bool pastePicture();

    // Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z): the last change of the composed
    // picture taken back, or made again.
    void undo();
    void redo();
    // Whether undo() or redo() would change what the window shows: a step
    // not yet recorded (a drag under way, a photo still arriving) counts.
    bool canUndo() const;
    bool canRedo() const;
    const EditHistory &history() const { return m_history; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Files copied in a file manager or dropped: chosen is opened, and the
    // user is told when it was one of several.
    bool openCopiedFiles(const QStringList &files, const QString &chosen);
    bool pastePictureData(const QMimeData *data);
    void setUpFrame();
    void takeRememberedChoices(std::unique_ptr<RememberedChoices> remembered);
    void drawStartUpCaption();
    void bindCaptionEvents();
    void bindCaptionHandle();
    void nudgeCaptionBy(QPoint step);
    // The slider and the style buttons: drawn, remembered and recorded as kind.
    void changeStyle(const CaptionStyle &style, EditKind kind);
    // A style command that shows a dialog, from a button or the canvas menu.
    void chooseStyle(bool (*command)(CommonDialog &, CaptionStyle &));
    void showSizeOnSlider(float points);
    void bindStyleCommands();
    void bindCanvasMenu();
    void bindFileCommands();
    void bindGrayCommand();
    void bindClipboardKeys();
    void bindCropKey();
    void bindHistory();
    void layOut();
    bool openChosen(const QString &path);
    bool startOpening(const QString &path);
    bool finishOpeningUnderPointer();
    void afterOpening(const QString &path);
    void replayStepsAfterOpening();
    void offerCrop();
    bool takeCutOut(const CropResult &result);
    void tellCropShortOfMemory();
    bool save();
    void markSaved();
    quint64 pictureShown() const;
    void showFileInTitle();
    FileCommands fileCommands();
    UnsavedWorkGuard unsavedWorkGuard();
    void redraw();
    EditState shownState() const;
    void recordStep(EditKind kind);
    void endMerge();
    EditHistory::PictureSwap swapOnCanvas();
    void afterHistoryMove(EditHistory::Outcome outcome, const QString &title,
                          const QString &shortOfMemory);
    void showCaptionOf(const EditState &state);

    ScreenAsset m_banner;
    WindowControls m_controls;
    Caption m_caption;
    CommonDialog *m_dialog = nullptr;
    std::unique_ptr<Messenger> m_messenger;
    std::unique_ptr<Clipboard> m_clipboard;
    std::unique_ptr<CropOffer> m_cropOffer;
    SurfaceContent m_savedContent;
    std::unique_ptr<RememberedChoices> m_remembered;
    PictureFiles m_pictureFiles;
    EditHistory m_history;
    BackgroundLoad::Loader m_loader = loadPicture;
    bool m_previewsLargePhotos = true;
    // A photo on its way, whose full decode may still run on its own thread.
    std::unique_ptr<PictureOpening> m_opening;
    // Caption changes made while a photo is on its way, each with the slider
    // as it stood; drawn and recorded on the photo, in order, once it lands.
    // A step without a kind ends the merging of steps, as leaving the box does.
    struct StepAfterOpening
    {
        Caption caption;
        int sizeSlider = 0;
        std::optional<EditKind> kind;
    };
    std::vector<StepAfterOpening> m_stepsAfterOpening;
    quint64 m_openedPicture = 0; // what the canvas holds once a photo on its way is taken
    PhotoSource m_photoSource;
    CaptionHandle *m_captionHandle = nullptr;
    CanvasMenu *m_canvasMenu = nullptr;
    UndoKeys *m_undoKeys = nullptr;
};
