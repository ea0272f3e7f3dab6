#include "app/rememberedchoices.h"

#include "app/sizeslider.h"

#include <QDir>
#include <QSettings>

#include <cmath>

namespace {

const QString fontKey = QStringLiteral("caption/font");
const QString sizeKey = QStringLiteral("caption/size");
const QString boldKey = QStringLiteral("caption/bold");
const QString italicKey = QStringLiteral("caption/italic");
const QString underlineKey = QStringLiteral("caption/underline");
const QString strikeOutKey = QStringLiteral("caption/strikeOut");
const QString textColorKey = QStringLiteral("caption/textColor");
const QString boxColorKey = QStringLiteral("caption/boxColor");
const QString boxShownKey = QStringLiteral("caption/boxShown");
const QString strokeColorKey = QStringLiteral("caption/strokeColor");
const QString strokeWidthKey = QStringLiteral("caption/strokeWidth");
// Older versions kept one folder for both dialogs under the open folder's key.
const QString openFolderKey = QStringLiteral("files/folder");
const QString saveFolderKey = QStringLiteral("files/saveFolder");
// Older versions kept the tick under this key with QSettings' own bool.
const QString cropOfferOffKey = QStringLiteral("cropOffer/dontAskAgain");
const QString cropOutputKey = QStringLiteral("crop/outputSize");
const QString cropRoundKey = QStringLiteral("crop/roundPreview");
const QString roundOverlayKey = QStringLiteral("canvas/roundOverlay");
const QString framePixelsWord = QStringLiteral("frame");

// Wider than the slider: a file written when the font dialog's sizes were
// kept too still makes sense.
constexpr double smallestSize = 1.0;
constexpr double largestSize = 500.0;

QString storedFont(const QSettings &settings, const QString &fallback)
{
    const QString name = settings.value(fontKey).toString().trimmed();
    return name.isEmpty() || name.size() > 200 ? fallback : name;
}

// A size beyond the slider's, chosen in the font dialog, is for that
// caption only: the next start opens within the slider's range.
float startUpSize(double size)
{
    return float(qBound(double(SizeSlider::smallestSize), size, double(SizeSlider::largestSize)));
}

float storedSize(const QSettings &settings, float fallback)
{
    bool isNumber = false;
    const double size = settings.value(sizeKey).toString().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(size) || size < smallestSize || size > largestSize)
        return fallback;
    return startUpSize(size);
}

QString flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

bool storedFlag(const QSettings &settings, const QString &key, bool fallback)
{
    const QString text = settings.value(key).toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return fallback;
}

enum class Alpha { Refused, Allowed };

// "#rrggbb", or "#aarrggbb" where the colour may be translucent (the box's).
QColor storedColor(const QSettings &settings, const QString &key, const QColor &fallback,
                   Alpha alpha = Alpha::Refused)
{
    const QString name = settings.value(key).toString();
    const bool rightLength = name.size() == 7 || (alpha == Alpha::Allowed && name.size() == 9);
    if (!rightLength || !name.startsWith(QLatin1Char('#')))
        return fallback;
    const QColor color = QColor::fromString(name);
    return color.isValid() ? color : fallback;
}

QString colorName(const QColor &color)
{
    return color.name(color.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb);
}

// An outline needs both its colour and a width; without either, as after a
// damaged value, there is none.
void readOutline(const QSettings &settings, CaptionStyle &style)
{
    bool isNumber = false;
    const double width = settings.value(strokeWidthKey).toString().toDouble(&isNumber);
    const QColor color = storedColor(settings, strokeColorKey, QColor());
    if (!isNumber || !std::isfinite(width) || width <= 0.0 ||
        width > CaptionStyle::largestStrokeWidth || !color.isValid())
        return;
    style.strokeColor = color;
    style.strokeWidth = width;
}

// A side the crop window offers, or "frame" for the frame's own pixels.
int storedOutputSide(const QSettings &settings)
{
    const QString text = settings.value(cropOutputKey).toString();
    if (text == framePixelsWord)
        return CropSizes::framePixels;
    bool isNumber = false;
    const int side = text.toInt(&isNumber);
    return isNumber && side != CropSizes::framePixels && CropSizes::isOffered(side)
               ? side
               : CropSizes::startSide;
}

QString outputSideText(int side)
{
    return side == CropSizes::framePixels ? framePixelsWord : QString::number(side);
}

} // namespace

RememberedChoices::RememberedChoices()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Morvane"), QStringLiteral("Morvane")))
{
}

RememberedChoices::RememberedChoices(const QString &iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

RememberedChoices::~RememberedChoices() = default;

bool RememberedChoices::readable() const
{
    return m_settings->status() == QSettings::NoError;
}

CaptionStyle RememberedChoices::captionStyle() const
{
    CaptionStyle style;
    if (!readable())
        return style;
    const QSettings &settings = *m_settings;
    style.font.name = storedFont(settings, style.font.name);
    style.font.size = storedSize(settings, style.font.size);
    style.font.bold = storedFlag(settings, boldKey, style.font.bold);
    style.font.italic = storedFlag(settings, italicKey, style.font.italic);
    style.font.underline = storedFlag(settings, underlineKey, style.font.underline);
    style.font.strikeOut = storedFlag(settings, strikeOutKey, style.font.strikeOut);
    style.textColor = storedColor(settings, textColorKey, style.textColor);
    style.boxColor = storedColor(settings, boxColorKey, style.boxColor, Alpha::Allowed);
    style.boxShown = storedFlag(settings, boxShownKey, style.boxShown);
    readOutline(settings, style);
    return style;
}

void RememberedChoices::setCaptionStyle(const CaptionStyle &style)
{
    m_settings->setValue(fontKey, style.font.name);
    m_settings->setValue(sizeKey, QString::number(double(startUpSize(style.font.size))));
    m_settings->setValue(boldKey, flag(style.font.bold));
    m_settings->setValue(italicKey, flag(style.font.italic));
    m_settings->setValue(underlineKey, flag(style.font.underline));
    m_settings->setValue(strikeOutKey, flag(style.font.strikeOut));
    m_settings->setValue(textColorKey, style.textColor.name(QColor::HexRgb));
    m_settings->setValue(boxColorKey, colorName(style.boxColor));
    m_settings->setValue(boxShownKey, flag(style.boxShown));
    const bool outlined = style.hasOutline();
    m_settings->setValue(strokeColorKey, outlined ? colorName(style.strokeColor) : QString());
    m_settings->setValue(strokeWidthKey, QString::number(outlined ? style.strokeWidth : 0.0));
    // No sync() here: a slider drag changes the style at every tick, and
    // QSettings writes the file itself once the event loop is idle (and when
    // it is destroyed), instead of once per tick on the window's thread.
}

QString RememberedChoices::storedFolder(const QString &key) const
{
    if (!readable())
        return {};
    const QString folder = m_settings->value(key).toString();
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

// Choices made in a dialog are few and far between: written at once, so a
// crash later in the run does not lose them.
void RememberedChoices::setValueNow(const QString &key, const QString &value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
}

QString RememberedChoices::openFolder() const
{
    return storedFolder(openFolderKey);
}

void RememberedChoices::setOpenFolder(const QString &folder)
{
    setValueNow(openFolderKey, folder);
}

// Until a picture is saved, the save dialog starts where they were opened,
// as it did when both dialogs shared one folder.
QString RememberedChoices::saveFolder() const
{
    const QString folder = storedFolder(saveFolderKey);
    return folder.isEmpty() ? openFolder() : folder;
}

void RememberedChoices::setSaveFolder(const QString &folder)
{
    setValueNow(saveFolderKey, folder);
}

CropChoices RememberedChoices::cropChoices() const
{
    CropChoices choices;
    if (!readable())
        return choices;
    choices.outputSide = storedOutputSide(*m_settings);
    choices.roundPreview = storedFlag(*m_settings, cropRoundKey, choices.roundPreview);
    choices.dontAskAgain = storedFlag(*m_settings, cropOfferOffKey, choices.dontAskAgain);
    return choices;
}

void RememberedChoices::setCropChoices(const CropChoices &choices)
{
    m_settings->setValue(cropOutputKey, outputSideText(choices.outputSide));
    m_settings->setValue(cropRoundKey, flag(choices.roundPreview));
    setValueNow(cropOfferOffKey, flag(choices.dontAskAgain));
}

bool RememberedChoices::roundOverlay() const
{
    return readable() && storedFlag(*m_settings, roundOverlayKey, false);
}

void RememberedChoices::setRoundOverlay(bool shown)
{
    setValueNow(roundOverlayKey, flag(shown));
}
