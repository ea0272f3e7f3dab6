/*
 * Moves pictures between the canvas and the clipboard. copy() hands the clipboard a copy of the
 * surface image. paste() reads the data through pictureOn, which tries each readable encoding in
 * order of preference and then a decoded QImage. It then asks MayReplace and gives the result to
 * Canvas::setPicture. Each failure is told through the Messenger and returns false.
 * holdsPictureData and copyPictureData walk the same encoding order, so what they accept or keep
 * is what pasting would try.
 */
#include "app/canvasclipboard.h"

#include "app/canvas.h"
#include "app/clipboard.h"
#include "app/messenger.h"
#include "picture/opaqueimage.h"
#include "picture/pictureformats.h"
#include "picture/pictureloader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QMimeData>

namespace {

// Encoded data goes through the file loader, so the size limit and the
// damage checks are the ones a file gets.
LoadedPicture decodeEncoded(const QMimeData &data, const QString &format)
{
    // Both the bytes and the buffer are locals, so the bytes outlive the buffer that reads them.
    QByteArray bytes = data.data(format);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodePicture(buffer);
}

// Some programs offer only Qt's own image type; it arrives decoded.
LoadedPicture takeDecoded(const QMimeData &data)
{
    // If the data holds no QImage, the cast gives a null image.
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (image.isNull())
        return LoadedPicture::failure(
            QCoreApplication::translate("CanvasClipboard", "剪贴板里的图片无法读取"));
    // An empty string means the size is accepted.
    const QString tooBig = pictureSizeRefusal(image.size());
    if (!tooBig.isEmpty())
        return LoadedPicture::failure(tooBig);
    LoadedPicture result;
    // A null result here means the conversion could not get memory.
    result.image = opaqueRgb32(image);
    if (result.image.isNull())
        return LoadedPicture::failure(
            QCoreApplication::translate("CanvasClipboard", "内存不足，无法粘贴这张图片"));
    return result;
}

// Lossless encodings first: a program that offers several gives its best.
QStringList encodings()
{
    QStringList types = readableMimeTypes();
    for (const char *preferred : {"image/bmp", "image/png"}) {
        const QString type = QString::fromLatin1(preferred);
        // removeAll() returns how many entries it dropped, so only types that can be read are
        // moved to the front. Because png is prepended after bmp, a list holding both starts png,
        // bmp.
        if (types.removeAll(type))
            types.prepend(type);
    }
    return types;
}

LoadedPicture pictureOn(const QMimeData *data)
{
    if (!data)
        return LoadedPicture::failure(
            QCoreApplication::translate("CanvasClipboard", "剪贴板是空的"));
    // The first encoding on offer decides the outcome, even when it fails to decode; the decoded
    // image is tried only when no encoding is present.
    for (const QString &format : encodings()) {
        if (data->hasFormat(format))
            return decodeEncoded(*data, format);
    }
    if (data->hasImage())
        return takeDecoded(*data);
    return LoadedPicture::failure(
        QCoreApplication::translate("CanvasClipboard", "剪贴板里没有图片"));
}

} // namespace

CanvasClipboard::CanvasClipboard(Canvas &canvas, Clipboard &clipboard, Messenger &messenger,
                                 MayReplace mayReplace)
    : m_canvas(canvas), m_clipboard(clipboard), m_messenger(messenger),
      m_mayReplace(std::move(mayReplace))
{
}

// A copy, not the persistent image itself: the clipboard would keep sharing
// it, and the next caption keystroke would then detach all of it.
bool CanvasClipboard::copy()
{
    const QImage copied = copyPicture(PictureStep::Clipboard, m_canvas.surface().image());
    // A null copy of a non-null image means the copy failed; a null surface image puts a null
    // image on the clipboard.
    if (copied.isNull() && !m_canvas.surface().image().isNull()) {
        m_messenger.tell(Notice::warning(tr("无法复制图片"), tr("内存不足，无法复制图片")));
        return false;
    }
    m_clipboard.setImage(copied);
    return true;
}

bool CanvasClipboard::holdsPictureData(const QMimeData *data)
{
    if (!data)
        return false;
    for (const QString &format : encodings()) {
        if (data->hasFormat(format))
            return true;
    }
    return data->hasImage();
}

std::unique_ptr<QMimeData> CanvasClipboard::copyPictureData(const QMimeData &data)
{
    auto copy = std::make_unique<QMimeData>();
    // Only picture encodings and the decoded image are kept; all other formats of the drop are
    // left behind.
    for (const QString &format : encodings()) {
        if (data.hasFormat(format))
            copy->setData(format, data.data(format));
    }
    if (data.hasImage())
        copy->setImageData(data.imageData());
    return copy;
}

bool CanvasClipboard::paste()
{
    return pasteFrom(m_clipboard.contents());
}

bool CanvasClipboard::pasteFrom(const QMimeData *data)
{
    LoadedPicture pasted = pictureOn(data);
    if (!pasted.ok()) {
        m_messenger.tell(
            Notice::warning(tr("无法粘贴图片"), tr("无法粘贴：\n%1").arg(pasted.error)));
        return false;
    }
    // An empty MayReplace always allows the change. It is asked only after a successful read, so a
    // picture that cannot be read never prompts the user.
    if (m_mayReplace && !m_mayReplace())
        return false;
    if (!m_canvas.setPicture(std::move(pasted.image))) {
        m_messenger.tell(Notice::warning(tr("无法粘贴图片"), tr("内存不足，无法粘贴这张图片")));
        return false;
    }
    // The warning comes after the picture has replaced the old one, because a partly damaged
    // picture is still shown.
    if (!pasted.warning.isEmpty())
        m_messenger.tell(
            Notice::warning(tr("图片可能不完整"), tr("粘贴的图片：\n%1").arg(pasted.warning)));
    return true;
}
