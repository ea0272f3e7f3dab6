#pragma once

#include <QCoreApplication>

#include "app/dialogprovider.h"

class QWidget;

// The real dialogs: Qt's file, colour and font dialogs, modal over the window.
class QtDialogProvider : public DialogProvider
{
    Q_DECLARE_TR_FUNCTIONS(QtDialogProvider)

public:
    explicit QtDialogProvider(QWidget *window) : m_window(window) {}

    std::optional<ChosenFile> chooseFile(FileDialogKind kind, const QString &startName,
                                         const QStringList &nameFilters, int startFilter) override;
    std::optional<QColor> chooseColor(const QColor &start, ColorChannels channels) override;
    std::optional<CaptionFont> chooseFont(const CaptionFont &start) override;

private:
    QWidget *m_window;
};
