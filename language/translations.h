#pragma once

#include "language/language.h"

#include <QObject>
#include <QTranslator>

#include <memory>
#include <vector>

// The program's catalogue and Qt's own (for its dialogs and buttons) in one
// language, installed on the running application for as long as this object
// lives (give it the application as parent to keep them for the whole run).
// Chinese needs no catalogue of the program's: its texts are the source texts.
class Translations : public QObject
{
    Q_OBJECT

public:
    explicit Translations(Language language, QObject *parent = nullptr);

    // False when a catalogue the language needs could not be found.
    bool complete() const { return m_complete; }

private:
    bool installProgramCatalogue(Language language);
    bool installQtCatalogue(Language language);
    void install(std::unique_ptr<QTranslator> translator);

    std::vector<std::unique_ptr<QTranslator>> m_installed;
    bool m_complete = true;
};
