#pragma once

#include <QString>

#include <vector>

struct ParsedCompose;

// The parts of `morvane compose --help`, in the order they are shown.
enum class OptionSection { Caption, Picture, Files, Run };

enum class OptionValue {
    None,     // a switch
    AnyText,  // a value that may be empty
    NonEmpty, // a value that must not be empty
};

// One option of `morvane compose`: the reader, the help and the error words
// all come from this one entry.
struct ComposeOption
{
    const char *name;      // as typed: "--jobs"; "-o" for an option known by one letter only
    const char *shortName; // "-j"; nullptr when there is none
    OptionValue value;     //
    const char *valueName; // the value's placeholder in the help, translated; nullptr for a switch
    const char *defaultValue; // what is taken when the option is not given, as it would be typed
    const char *help;         // translated; "\n" starts a line of its own
    OptionSection section;
    bool shapesCaption; // acts on the caption alone, so it does nothing with an empty --text
    // Takes the value (empty for a switch) into parsed; typed is the name as
    // given, for the message. Returns why the value is wrong, or nothing.
    QString (*read)(const QString &typed, const QString &value, ParsedCompose &parsed);
};

// Every option, in the order of the help.
const std::vector<ComposeOption> &composeOptionTable();

// The option called so by its name or its short name, or nullptr.
const ComposeOption *findComposeOption(const QString &name);
