#include "compose/composeoptionreader.h"

ComposeOptionReader::ComposeOptionReader(QStringList arguments) : m_arguments(std::move(arguments))
{
}

bool ComposeOptionReader::next()
{
    if (++m_index >= m_arguments.size())
        return false;
    const QString &argument = m_arguments.at(m_index);
    if (!m_optionsEnded && argument == QLatin1String("--")) {
        m_optionsEnded = true;
        return next();
    }
    // A lone "-" is a file name, as for most tools.
    m_isOption = !m_optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
    const qsizetype equals = m_isOption && argument.startsWith(QLatin1String("--"))
                                 ? argument.indexOf(QLatin1Char('='))
                                 : -1;
    m_hasInlineValue = equals >= 0;
    m_name = m_hasInlineValue ? argument.left(equals) : argument;
    m_value = m_hasInlineValue ? argument.mid(equals + 1) : QString();
    return true;
}

bool ComposeOptionReader::takeValue()
{
    if (m_hasInlineValue)
        return true;
    if (m_index + 1 >= m_arguments.size())
        return false;
    m_value = m_arguments.at(++m_index);
    return true;
}

bool ComposeOptionReader::takesValue(const QString &name)
{
    static const QStringList valued = {"--text",   "--at",     "--size", "--font",   "--color",
                                       "--shadow", "--format", "-o",     "--out-dir"};
    return valued.contains(name);
}

bool ComposeOptionReader::isSwitch(const QString &name)
{
    static const QStringList switches = {"--bold", "--italic", "--underline", "--strikeout",
                                         "--gray", "--help",   "-h"};
    return switches.contains(name);
}
