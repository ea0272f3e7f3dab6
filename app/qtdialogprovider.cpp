#include "app/qtdialogprovider.h"

#include "caption/fontfaces.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

std::optional<QString> QtDialogProvider::chooseFile(FileDialogKind kind, const QString &startName,
                                                    const QStringList &nameFilters)
{
    const QString filter = nameFilters.join(QStringLiteral(";;"));
    const QString chosen =
        kind == FileDialogKind::Open
            ? QFileDialog::getOpenFileName(m_window, QStringLiteral("打开图片"), startName, filter)
            : QFileDialog::getSaveFileName(m_window, QStringLiteral("保存图片"), startName, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<QColor> QtDialogProvider::chooseColor(const QColor &start)
{
    const QColor chosen = QColorDialog::getColor(start, m_window, QStringLiteral("选择颜色"));
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<FontChoice> QtDialogProvider::chooseFont(const FontChoice &start)
{
    // The dialog lists installed faces only: show the face the stored name
    // is really drawn with, so it comes up selected instead of the first one.
    QFont initial(resolvedFamily(start.name));
    initial.setPointSizeF(start.size > 0.0f ? start.size : 1.0);
    initial.setBold(start.bold);
    initial.setItalic(start.italic);
    initial.setUnderline(start.underline);
    initial.setStrikeOut(start.strikethru);
    bool confirmed = false;
    const QFont chosen =
        QFontDialog::getFont(&confirmed, initial, m_window, QStringLiteral("选择字体"));
    if (!confirmed)
        return std::nullopt;
    return FontChoice{chosen.family(), float(chosen.pointSizeF()), chosen.bold(),
                      chosen.italic(), chosen.underline(),         chosen.strikeOut()};
}
