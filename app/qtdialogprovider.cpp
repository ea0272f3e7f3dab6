/*
 * Turns the DialogProvider requests into Qt's static file, colour and font dialogs, each parented
 * to m_window. Each returns std::nullopt when the user cancels.
 */
#include "app/qtdialogprovider.h"

#include "caption/fontfaces.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

std::optional<ChosenFile> QtDialogProvider::chooseFile(FileDialogKind kind,
                                                       const QString &startName,
                                                       const QStringList &nameFilters,
                                                       int startFilter)
{
    // QFileDialog takes all filters as one string separated by ";;".
    const QString filter = nameFilters.join(QStringLiteral(";;"));
    // value() gives an empty string for an index out of range, so no filter is preselected then.
    QString selectedFilter = nameFilters.value(startFilter);
    const QString chosen = kind == FileDialogKind::Open
                               ? QFileDialog::getOpenFileName(m_window, tr("打开图片"), startName,
                                                              filter, &selectedFilter)
                               : QFileDialog::getSaveFileName(m_window, tr("保存图片"), startName,
                                                              filter, &selectedFilter);
    // An empty name is how both file dialogs report a cancel.
    if (chosen.isEmpty())
        return std::nullopt;
    // indexOf gives -1 if the dialog hands back a filter not in the list; that is read as the
    // first filter, 0.
    return ChosenFile{chosen, int(qMax<qsizetype>(0, nameFilters.indexOf(selectedFilter)))};
}

std::optional<QColor> QtDialogProvider::chooseColor(const QColor &start, ColorChannels channels)
{
    // The alpha slider is offered only when the caller allows translucency.
    const QColorDialog::ColorDialogOptions options = channels == ColorChannels::WithAlpha
                                                         ? QColorDialog::ShowAlphaChannel
                                                         : QColorDialog::ColorDialogOptions();
    const QColor chosen = QColorDialog::getColor(start, m_window, tr("选择颜色"), options);
    // getColor returns an invalid colour on cancel.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<CaptionFont> QtDialogProvider::chooseFont(const CaptionFont &start)
{
    // The dialog lists installed faces only: show the face the stored name
    // is really drawn with, so it comes up selected instead of the first one.
    CaptionFont shown = start;
    shown.name = resolvedFamily(start.name);
    const QFont initial = shown.toQFont();
    bool confirmed = false;
    const QFont chosen = QFontDialog::getFont(&confirmed, initial, m_window, tr("选择字体"));
    // confirmed stays false when the dialog is dismissed, and the returned font is then ignored.
    if (!confirmed)
        return std::nullopt;
    CaptionFont result = CaptionFont::fromQFont(chosen);
    // Example: a stored name resolved to another installed face comes back as that face; if the
    // user keeps it, the stored name is restored rather than replaced.
    if (result.name == shown.name) // the same face, under the name the caption knows it by
        result.name = start.name;
    return result;
}
