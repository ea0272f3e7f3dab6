/*
 * Shows file, colour and font dialogs through a replaceable DialogProvider and stores what each
 * confirmed dialog returned, so the next dialog starts from it. The filter string of label|pattern
 * pairs is also turned here into Qt's name-filter entries, or into the patterns of a single entry.
 */
#include "app/commondialog.h"

#include <QFileInfo>

CommonDialog::CommonDialog(std::unique_ptr<DialogProvider> provider, QObject *parent)
    : QObject(parent), m_provider(std::move(provider))
{
}

CommonDialog::~CommonDialog() = default;

void CommonDialog::setProvider(std::unique_ptr<DialogProvider> provider)
{
    m_provider = std::move(provider);
}

bool CommonDialog::showOpen()
{
    return showFile(FileDialogKind::Open);
}

bool CommonDialog::showSave()
{
    return showFile(FileDialogKind::Save);
}

bool CommonDialog::showFile(FileDialogKind kind)
{
    // A file name, once set or chosen, takes precedence over the remembered folder as the starting
    // point.
    const QString start = m_fileName.isEmpty() ? folder(kind) : m_fileName;
    const auto chosen = m_provider->chooseFile(kind, start, nameFilters(m_filter), m_filterIndex);
    if (!chosen)
        return false;
    m_fileName = chosen->name;
    m_filterIndex = chosen->filterIndex;
    const QString chosenFolder = QFileInfo(m_fileName).absolutePath();
    // folderChanged fires only when the chosen file's folder differs from the one stored for that
    // kind, so choosing again in the same folder emits nothing.
    if (chosenFolder != folder(kind)) {
        setFolder(kind, chosenFolder);
        Q_EMIT folderChanged(kind, chosenFolder);
    }
    return true;
}

bool CommonDialog::showColor(ColorChannels channels)
{
    // Applied both to the starting colour and to the result, so an opaque dialog never stores an
    // alpha below 255.
    const auto inChannels = [channels](QColor color) {
        if (channels == ColorChannels::Opaque)
            color.setAlpha(255);
        return color;
    };
    const auto chosen = m_provider->chooseColor(inChannels(m_color), channels);
    if (!chosen)
        return false;
    m_color = inChannels(*chosen);
    return true;
}

bool CommonDialog::showFont()
{
    const auto chosen = m_provider->chooseFont(m_font);
    if (!chosen)
        return false;
    m_font = *chosen;
    return true;
}

QStringList CommonDialog::nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Steps through the parts in pairs. For "Pictures|*.jpg;*.png|All|" the parts are four; the
    // first pair gives "Pictures (*.jpg *.png)", and "All" is dropped for its empty pattern.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1).trimmed();
        if (patterns.isEmpty())
            continue;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        result << QStringLiteral("%1 (%2)").arg(parts.at(i).trimmed(), patterns);
    }
    return result;
}

QStringList CommonDialog::filterPatterns(const QString &filter, int index)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Entry n's patterns sit at part 2n+1: index 1 of "A|*.a|B|*.b;*.c" gives *.b and *.c, while a
    // negative index or one past the pairs gives an empty list.
    const qsizetype at = qsizetype(index) * 2 + 1;
    if (index < 0 || at >= parts.size())
        return {};
    return parts.at(at).trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
}
