#pragma once

#include <QString>
#include <QStringList>

// Walks the compose arguments one at a time: "--name value", "--name=value",
// "-o value" or "-ovalue", switches, and file names (everything after "--"
// is a file, and so is a lone "-": standard input).
class ComposeOptionReader
{
public:
    explicit ComposeOptionReader(QStringList arguments);

    bool next();
    bool isOption() const { return m_isOption; }
    // The option's name without any "=value", or the file name.
    const QString &name() const { return m_name; }
    bool hasInlineValue() const { return m_hasInlineValue; }
    // Picks up the option's value: after "=" or the next argument.
    bool takeValue();
    const QString &value() const { return m_value; }

private:
    // Whether an option of that name takes a value, so "-j4" is "-j" and "4".
    static bool takesValue(const QString &name);

    QStringList m_arguments;
    int m_index = -1;
    bool m_optionsEnded = false;
    bool m_isOption = false;
    bool m_hasInlineValue = false;
    QString m_name;
    QString m_value;
};
