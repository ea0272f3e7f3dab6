/*
 * Turns the command-line inputs into the list of pictures to compose, keeping the order of the
 * arguments. Each argument goes through expandOne. An existing file is kept as it is, and an
 * existing folder is walked for files with readable extensions. A missing path that holds wildcard
 * characters is matched one path component at a time, and each match is expanded again. Whatever
 * matches nothing is kept as given, with its file name as the relative name.
 */
#include "compose/composeinputs.h"

#include "picture/pictureformats.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace {

// expandOne asks whether a path exists before this is consulted, so an existing file named
// "a[1].jpg" is taken literally.
bool isPattern(const QString &text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?')) ||
           text.contains(QLatin1Char('['));
}

// Whether a file name's extension is one of the pictures a folder is searched for.
bool looksLikePicture(const QString &fileName)
{
    // Built once, on the first call. The suffix is lowercased before the lookup, so "IMG.JPG" is
    // compared as "jpg".
    static const QStringList extensions = readableExtensions();
    return extensions.contains(QFileInfo(fileName).suffix().toLower());
}

void walkFolder(const QString &folder, bool recursive, std::vector<ComposeInput> &found)
{
    // The root is made absolute so that a file found in a subfolder gets a relative name such as
    // "trip/a.jpg" for --out-dir.
    const QDir root(QFileInfo(folder).absoluteFilePath());
    QDirIterator walk(folder, QDir::Files | QDir::Readable | QDir::NoDotAndDotDot,
                      recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    std::vector<ComposeInput> pictures;
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (looksLikePicture(path))
            pictures.push_back({path, root.relativeFilePath(QFileInfo(path).absoluteFilePath())});
    }
    // The sort covers one folder's pictures only. It compares QString code units, so the order is
    // case sensitive.
    std::sort(pictures.begin(), pictures.end(),
              [](const ComposeInput &a, const ComposeInput &b) { return a.relative < b.relative; });
    found.insert(found.end(), pictures.begin(), pictures.end());
}

// Expands one path component at a time, so "shots/*/a?.jpg" works too.
QStringList matchPattern(const QString &pattern)
{
    // The root stays as written ("/" or "C:/"); only what follows is matched.
    const QString normalized = QDir::fromNativeSeparators(pattern);
    const QString root = QDir::isAbsolutePath(normalized)
                             ? normalized.left(normalized.indexOf(QLatin1Char('/')) + 1)
                             : QString();
    // Each component replaces the list. A literal part is appended to every base, and a wildcard
    // part lists the entries of each base, sorted by name.
    QStringList matches{root};
    const QStringList parts =
        normalized.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        QStringList next;
        for (const QString &base : std::as_const(matches)) {
            const QString prefix =
                base.isEmpty() || base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
            if (!isPattern(part)) {
                next << prefix + part;
                continue;
            }
            // An empty base means the current folder, and its prefix stays empty so the matches
            // remain relative.
            const QDir folder(base.isEmpty() ? QStringLiteral(".") : base);
            for (const QString &name :
                 folder.entryList({part}, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
                next << prefix + name;
        }
        matches = next;
    }
    matches.removeIf([](const QString &path) { return !QFileInfo::exists(path); });
    return matches;
}

void expandOne(const QString &input, bool recursive, std::vector<ComposeInput> &found)
{
    const QFileInfo info(input);
    // "-" is never matched as a pattern, and a missing literal path is not searched. Both are
    // kept, to fail when they are loaded.
    if (input == QLatin1String("-") || !info.exists()) {
        const QStringList matches =
            input == QLatin1String("-") || !isPattern(input) ? QStringList() : matchPattern(input);
        if (matches.isEmpty())
            found.push_back({input, info.fileName()});
        // Every match exists, so re-entering expandOne takes the file-or-folder branch. A matched
        // folder is therefore walked.
        for (const QString &match : matches)
            expandOne(match, recursive, found);
        return;
    }
    if (info.isDir())
        walkFolder(input, recursive, found);
    else
        found.push_back({input, info.fileName()});
}

} // namespace

std::vector<ComposeInput> expandInputs(const QStringList &given, bool recursive)
{
    std::vector<ComposeInput> found;
    for (const QString &input : given)
        expandOne(input, recursive, found);
    return found;
}
