// Writes the desktop entry and the AppStream metadata from their templates
// at build time, with the MIME types of the picture formats the program
// reads taken from its one table of formats:
//
//   morvane_formatlist TEMPLATE OUTPUT
//
// @MIME_TYPES@ becomes "image/jpeg;image/bmp;...;" and @MEDIATYPES@ one
// <mediatype> line a type.
#include "picture/pictureformats.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TEMPLATE OUTPUT\n", argv[0]);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    QString text = QString::fromUtf8(in.readAll());
    const QStringList types = readableMimeTypes();
    QStringList mediaTypes;
    for (const QString &type : types)
        mediaTypes.append(QStringLiteral("    <mediatype>%1</mediatype>").arg(type));
    text.replace(QStringLiteral("@MIME_TYPES@"), types.join(QLatin1Char(';')) + QLatin1Char(';'));
    text.replace(QStringLiteral("@MEDIATYPES@"), mediaTypes.join(QLatin1Char('\n')));
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text.toUtf8()) < 0 ||
        !out.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
