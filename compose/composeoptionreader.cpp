/*
 * Splits the compose arguments into options, their values and file names, one call to next at a
 * time. takeValue consumes the following argument when no value is attached.
 */
#include "compose/composeoptionreader.h"

#include "compose/composeoptiontable.h"

ComposeOptionReader::ComposeOptionReader(QStringList arguments) : m_arguments(std::move(arguments))
{
}

bool ComposeOptionReader::next()
{
    // m_index starts at -1, so the first call reads the first argument.
    if (++m_index >= m_arguments.size())
        return false;
    const QString &argument = m_arguments.at(m_index);
    // Only the first "--" ends the options; it is skipped, and any later "--" is read as a file
    // name.
    if (!m_optionsEnded && argument == QLatin1String("--")) {
        m_optionsEnded = true;
        return next();
    }
    // A lone "-" is a file name, as for most tools.
    m_isOption = !m_optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
    qsizetype valueStart = -1; // where "--name=value" or "-jVALUE" has its value
    if (m_isOption && argument.startsWith(QLatin1String("--"))) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        valueStart = equals >= 0 ? equals + 1 : -1;
    } else if (m_isOption && argument.size() > 2 && takesValue(argument.left(2))) {
        valueStart = 2;
    }
    m_hasInlineValue = valueStart >= 0;
    // For "--at=1,2", '=' is at 4, so valueStart is 5 and the name is "--at". For "-j4",
    // valueStart is 2 and the name is "-j".
    const qsizetype nameLength = valueStart > 2 ? valueStart - 1 : valueStart;
    m_name = m_hasInlineValue ? argument.left(nameLength) : argument;
    m_value = m_hasInlineValue ? argument.mid(valueStart) : QString();
    return true;
}

bool ComposeOptionReader::takeValue()
{
    if (m_hasInlineValue)
        return true;
    if (m_index + 1 >= m_arguments.size())
        return false;
    // The next argument is taken whatever it looks like, so "--text --verbose" gets "--verbose" as
    // its value.
    m_value = m_arguments.at(++m_index);
    return true;
}

bool ComposeOptionReader::takesValue(const QString &name)
{
    const ComposeOption *option = findComposeOption(name);
    return option && option->value != OptionValue::None;
}
