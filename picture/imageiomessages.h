#pragma once

#include <QStringList>

// Qt's image readers report damage and memory shortage only as log lines:
// libjpeg's "Corrupt JPEG data" and "Premature end of JPEG file", libpng's
// warnings, Qt's "QImage: out of memory". While a ImageIoMessages object
// lives, the lines Qt logs on its thread are also collected here, so the
// decoder can turn them into its own result. Compose decodes on several
// threads at once; each collects only its own lines.
class ImageIoMessages
{
public:
    ImageIoMessages();
    ~ImageIoMessages();
    ImageIoMessages(const ImageIoMessages &) = delete;
    ImageIoMessages &operator=(const ImageIoMessages &) = delete;

    // The data is corrupt or ended early, although something was decoded.
    bool sawDamage() const;
    // A buffer could not be allocated inside Qt.
    bool sawMemoryShortage() const;

    void collect(const QString &line) { lines_ << line; }

private:
    QStringList lines_;
    ImageIoMessages *outer_;
};

// Installed once at start-up: Qt's own messages (the decoders' chatter,
// "QStandardPaths: XDG_RUNTIME_DIR not set") reach the terminal only when
// `verbose` is set or QT_LOGGING_RULES asks for them. What matters of them
// the program reports in its own words. Fatal messages always show.
void quietQtMessages(bool verbose);

// Removes every "--verbose" before a "--" from the arguments; true when
// there was one.
bool takeVerboseFlag(int &argc, char **argv);
