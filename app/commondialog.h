#pragma once

#include "app/dialogprovider.h"

#include <QObject>

#include <memory>

// The one object every file, colour and font dialog of the
// window is shown through. It remembers what the last dialog left behind, so
// the next one opens where the person stopped: the file name, the colour
// chosen in either colour command and the font last reported.
class CommonDialog : public QObject
{
    Q_OBJECT
public:
    CommonDialog(std::unique_ptr<DialogProvider> provider, QObject *parent = nullptr);
    ~CommonDialog() override;

    void setProvider(std::unique_ptr<DialogProvider> provider);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }
    // Where an open or a save dialog opens when there is no file name to
    // start from: the folder of the last file chosen in that kind of dialog.
    QString folder(FileDialogKind kind) const { return m_folders[int(kind)]; }
    void setFolder(FileDialogKind kind, const QString &folder) { m_folders[int(kind)] = folder; }
    // The filter selected when the last file was chosen, from 0; the next
    // file dialog starts with it selected.
    int filterIndex() const { return m_filterIndex; }
    void setFilterIndex(int index) { m_filterIndex = index; }
    // "label|pattern|label|pattern", patterns separated by ';'.
    void setFilter(const QString &filter) { m_filter = filter; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    CaptionFont font() const { return m_font; }
    void setFont(const CaptionFont &font) { m_font = font; }

    // Each returns whether the person confirmed; a cancel leaves every value
    // as it was.
    bool showOpen();
    bool showSave();
    // An opaque dialog opens on color() made opaque and reports an opaque
    // colour: what the alpha one left behind never reaches the text.
    bool showColor(ColorChannels channels = ColorChannels::Opaque);
    bool showFont();

    // The filter in the form Qt's file dialogs take, one "label (patterns)"
    // entry per pair; a label without a pattern is dropped.
    static QStringList nameFilters(const QString &filter);
    // The patterns of one filter entry ("*.jpg;*.jpeg"), from 0; empty when
    // there is no such entry.
    static QStringList filterPatterns(const QString &filter, int index);

Q_SIGNALS:
    void folderChanged(FileDialogKind kind, const QString &folder);

private:
    bool showFile(FileDialogKind kind);

    std::unique_ptr<DialogProvider> m_provider;
    QString m_fileName;
    QString m_filter;
    QString m_folders[2]; // by FileDialogKind
    int m_filterIndex = 0;
    QColor m_color = Qt::white;
    // The font dialog first opens on the caption's start-up font.
    CaptionFont m_font = CaptionStyle().font;
};
