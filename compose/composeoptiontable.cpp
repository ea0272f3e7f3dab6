/*
 * Holds every compose option in one table. Each row gives the option's names, the kind of value it
 * takes, its help labels and text, its help section, and whether it acts on the caption alone.
 * Each row also has a reader that stores the value into ParsedCompose. Readers return an empty
 * string on success or a translated message, which stops the parse. findComposeOption serves the
 * option reader and the parser, and composeOptionTable gives the whole list in its order.
 */
#include "compose/composeoptiontable.h"

#include "compose/composegeometry.h"
#include "compose/composeoptions.h"
#include "compose/composevalues.h"

#include <QCoreApplication>

namespace {

using Parsed = ParsedCompose;

// "none" in any case and with surrounding spaces hides the box. Any other value shows it and is
// read into the same boxColor that --shadow sets, so whichever comes later decides the colour.
// --shadow after --box none changes the colour but leaves the box hidden.
QString readBox(const QString &value, CaptionStyle &style)
{
    if (value.trimmed().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        style.boxShown = false;
        return {};
    }
    // boxShown is set before the colour is read, so a bad colour still leaves it true; the
    // returned error ends the parse anyway.
    style.boxShown = true;
    // Only --box reaches here, so its errors name --box.
    return readColor(QStringLiteral("--box"), value, style.boxColor);
}

// readGravity reports only success or failure, so the message listing the nine directions is built
// here.
QString readGravityWord(const QString &value, CaptionGravity &gravity)
{
    if (readGravity(value, gravity))
        return {};
    return QCoreApplication::translate(
               "Compose", "--gravity 的方位无效：“%1”，应为 NorthWest、North、NorthEast、West、"
                          "Center、East、SouthWest、South 或 SouthEast")
        .arg(value);
}

// The whole parse result, error included, is stored in the recipe. A later --crop therefore
// replaces an earlier one entirely, and an empty error means the geometry was accepted.
QString readCrop(const QString &value, ComposeRecipe &recipe)
{
    recipe.crop = parseCropGeometry(value);
    return recipe.crop.error;
}

// Stored whole like --crop, so the last --resize wins.
QString readResize(const QString &value, ComposeRecipe &recipe)
{
    recipe.resize = parseResizeGeometry(value);
    return recipe.resize.error;
}

// --strip already leaves out the GPS position with everything else.
void stripGps(MetadataKept &kept)
{
    // Only the All level is narrowed. --strip sets ColourOnly whatever came before, and
    // --strip-gps leaves ColourOnly alone, so the two give ColourOnly in either order.
    if (kept == MetadataKept::All)
        kept = MetadataKept::AllButGps;
}

// Shortens the readers that set the caption's style.
CaptionStyle &style(Parsed &p)
{
    return p.options.recipe.style;
}

// Captureless lambdas, one per option: each says in a line what its option sets.
#define READER(body)                                                                               \
    [](const QString &typed, const QString &value, Parsed &p) -> QString {                         \
        Q_UNUSED(typed)                                                                            \
        Q_UNUSED(value)                                                                            \
        body;                                                                                      \
        return {};                                                                                 \
    }

// Row order is the order composeOptionTable returns and findComposeOption searches, and the first
// match wins, so names must not repeat across long and short forms. The boolean before each reader
// marks an option acting on the caption alone, which drives the empty-text warning. --text is not
// marked, since it is the text itself, and neither is --gravity, which also places a --crop.
// Several rows write one field: --shadow and --box both set boxColor. Labels and help texts are
// only marked for translation here.
const std::vector<ComposeOption> table = {
    {"--text", nullptr, OptionValue::AnyText, QT_TRANSLATE_NOOP("Compose", "文字"), nullptr,
     QT_TRANSLATE_NOOP("Compose", "要写的文字（必需）。文字里的换行（如 bash 的\n"
                                  "$'第一行\\n第二行'）另起一行，各行按 --gravity 对齐；\n"
                                  "键入的 \\n 两个字符照原样写。例：--text \"欢迎光临\""),
     OptionSection::Caption, false, READER(p.options.recipe.text = value)},
    {"--at", nullptr, OptionValue::NonEmpty, "X,Y", "0,0",
     QT_TRANSLATE_NOOP("Compose", "文字框离 --gravity 所指边角的像素距离，向图片内为正，\n"
                                  "可为负。例：--at 120,80"),
     OptionSection::Caption, true, READER(return readPosition(value, p.options.recipe.offset))},
    {"--gravity", nullptr, OptionValue::NonEmpty, QT_TRANSLATE_NOOP("Compose", "方位"), "NorthWest",
     QT_TRANSLATE_NOOP("Compose", "文字框靠哪个边角，也是 --crop 宽x高 和 宽:高 放的位置：\n"
                                  "NorthWest、North、NorthEast、West、Center、East、\n"
                                  "SouthWest、South、SouthEast，不分大小写。多行文字在 West\n"
                                  "一侧靠左，在 East 一侧靠右，其余居中。\n"
                                  "例：--gravity southeast --at 10,10"),
     OptionSection::Caption, false,
     READER(return readGravityWord(value, p.options.recipe.gravity))},
    {"--size", nullptr, OptionValue::NonEmpty, QT_TRANSLATE_NOOP("Compose", "字号"), "20",
     QT_TRANSLATE_NOOP("Compose", "字号，单位为磅，1 到 10000。--size N% 则每行文字高为\n"
                                  "图片高度的 N%，N 为 0.1 到 100。例：--size 24、--size 5%"),
     OptionSection::Caption, true,
     READER(return readFontSize(value, style(p).font.size, p.options.recipe.heightPercent))},
    {"--font", nullptr, OptionValue::NonEmpty, QT_TRANSLATE_NOOP("Compose", "字体"), "微软雅黑",
     QT_TRANSLATE_NOOP("Compose", "字体名。例：--font 宋体"), OptionSection::Caption, true,
     READER(style(p).font.name = value)},
    {"--bold", nullptr, OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "粗体。例：--bold"), OptionSection::Caption, true,
     READER(style(p).font.bold = true)},
    {"--italic", nullptr, OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "斜体。例：--italic"), OptionSection::Caption, true,
     READER(style(p).font.italic = true)},
    {"--underline", nullptr, OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "下划线。例：--underline"), OptionSection::Caption, true,
     READER(style(p).font.underline = true)},
    {"--strikeout", nullptr, OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "删除线。例：--strikeout"), OptionSection::Caption, true,
     READER(style(p).font.strikeOut = true)},
    {"--color", nullptr, OptionValue::NonEmpty, QT_TRANSLATE_NOOP("Compose", "颜色"), "white",
     QT_TRANSLATE_NOOP("Compose", "文字颜色，#rrggbb 或颜色名。例：--color \"#ffe000\""),
     OptionSection::Caption, true, READER(return readColor(typed, value, style(p).textColor))},
    {"--shadow", nullptr, OptionValue::NonEmpty, QT_TRANSLATE_NOOP("Compose", "颜色"), "blue",
     QT_TRANSLATE_NOOP("Compose",
                       "文字框（阴影）的颜色，#aarrggbb 为半透明。例：--shadow \"#800000ff\""),
     OptionSection::Caption, true, READER(return readColor(typed, value, style(p).boxColor))},
    {"--box", nullptr, OptionValue::NonEmpty, QT_TRANSLATE_NOOP("Compose", "none|颜色"), nullptr,
     QT_TRANSLATE_NOOP("Compose", "none：不画文字框；颜色：同 --shadow。例：--box none"),
     OptionSection::Caption, true, READER(return readBox(value, style(p)))},
    {"--stroke", nullptr, OptionValue::NonEmpty, QT_TRANSLATE_NOOP("Compose", "颜色"), nullptr,
     QT_TRANSLATE_NOOP("Compose", "给文字描边。例：--stroke black"), OptionSection::Caption, true,
     READER(return readColor(typed, value, style(p).strokeColor))},
    {"--stroke-width", nullptr, OptionValue::NonEmpty, "N", "1",
     QT_TRANSLATE_NOOP("Compose", "描边宽度，单位为像素（需要 --stroke）。\n"
                                  "例：--stroke-width 2"),
     OptionSection::Caption, true, READER(return readStrokeWidth(value, style(p).strokeWidth))},

    {"--crop", nullptr, OptionValue::NonEmpty, QT_TRANSLATE_NOOP("Compose", "几何"), nullptr,
     QT_TRANSLATE_NOOP("Compose", "先裁剪。宽x高+左+上：这一块；宽x高：按 --gravity 放的\n"
                                  "这么大一块，超出图片的部分不要；宽:高：这个比例最大的\n"
                                  "一块。例：--crop 400x400+120+80、\n"
                                  "--crop 1:1 --gravity center"),
     OptionSection::Picture, false, READER(return readCrop(value, p.options.recipe))},
    {"--resize", nullptr, OptionValue::NonEmpty, QT_TRANSLATE_NOOP("Compose", "几何"), nullptr,
     QT_TRANSLATE_NOOP("Compose", "再缩放。宽x高：缩放到框内；宽x高^：铺满框；宽x高!：正好\n"
                                  "这么大；宽 或 x高：只定一边；N%：按百分比。除 ! 外都保持\n"
                                  "比例。例：--resize 200x200、--resize 50%"),
     OptionSection::Picture, false, READER(return readResize(value, p.options.recipe))},
    {"--gray", nullptr, OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "写字后转为黑白。例：--gray"), OptionSection::Picture, false,
     READER(p.options.recipe.gray = true)},

    {"--recursive", "-r", OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "文件夹连同子文件夹。例：-r --out-dir out photos/"),
     OptionSection::Files, false, READER(p.options.recursive = true)},
    {"-o", nullptr, OptionValue::NonEmpty, QT_TRANSLATE_NOOP("Compose", "文件"), nullptr,
     QT_TRANSLATE_NOOP("Compose", "一张输入图片的输出文件，格式由扩展名决定：\n"
                                  "%1，没有扩展名为 .bmp。\n"
                                  "例：-o out.png\n"
                                  "-o - 把图片写到标准输出，格式见 --format（默认 png）。\n"
                                  "例：morvane compose --text 欢迎 -o - - < in.jpg > out.png"),
     OptionSection::Files, false, READER(p.options.output = value)},
    {"--out-dir", nullptr, OptionValue::NonEmpty, QT_TRANSLATE_NOOP("Compose", "文件夹"), nullptr,
     QT_TRANSLATE_NOOP("Compose", "输出文件夹，每张输出与输入同名；compose 不能写出的格式\n"
                                  "（如 .gif）改存为 .png。例：--out-dir captioned"),
     OptionSection::Files, false, READER(p.options.outDir = value)},
    {"--format", nullptr, OptionValue::NonEmpty, QT_TRANSLATE_NOOP("Compose", "格式"), nullptr,
     QT_TRANSLATE_NOOP("Compose", "--out-dir 或 -o - 的输出格式：\n"
                                  "%1，可不带点。\n"
                                  "例：--format png"),
     OptionSection::Files, false, READER(return readFormat(value, p.options.extension))},
    {"--quality", nullptr, OptionValue::NonEmpty, "N", nullptr,
     QT_TRANSLATE_NOOP("Compose", "整张重新编码的 JPEG 和有损 WebP 的质量，1 到 100，默认\n"
                                  "JPEG 95、WebP 90。只加了文字的 JPEG 保留原图的编码，\n"
                                  "不受它影响。例：--quality 85"),
     OptionSection::Files, false, READER(return readQuality(value, p.options.recipe.quality))},
    {"--lossless", nullptr, OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "WebP 文件无损压缩（默认有损，见 --quality）。\n"
                                  "例：--lossless --format webp"),
     OptionSection::Files, false, READER(p.options.recipe.lossless = true)},
    {"--max-bytes", nullptr, OptionValue::NonEmpty, QT_TRANSLATE_NOOP("Compose", "大小"), nullptr,
     QT_TRANSLATE_NOOP("Compose", "JPEG 文件最大多少字节，可加单位 K、M、G：取放得下的\n"
                                  "最高质量（不超过 --quality）；质量 10 也放不下的那张\n"
                                  "失败。例：--max-bytes 100K"),
     OptionSection::Files, false, READER(return readMaxBytes(value, p.options.recipe.maxBytes))},
    {"--reencode", nullptr, OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "JPEG 也整张重新编码，不保留原图的编码（如要用 --quality\n"
                                  "把文件压小）。例：--reencode --quality 80"),
     OptionSection::Files, false, READER(p.options.recipe.keepsJpegPhotos = false)},
    {"--strip", nullptr, OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "不写 EXIF、XMP 和注释（颜色配置文件保留）。例：--strip"),
     OptionSection::Files, false, READER(p.options.recipe.metadata = MetadataKept::ColourOnly)},
    {"--strip-gps", nullptr, OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "只去掉 EXIF 和 XMP 里的 GPS 位置。例：--strip-gps"),
     OptionSection::Files, false, READER(stripGps(p.options.recipe.metadata))},
    {"--in-place", nullptr, OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "覆盖输入图片本身。例：--in-place photos/*.jpg"),
     OptionSection::Files, false, READER(p.options.inPlace = true)},
    {"--files-from", nullptr, OptionValue::NonEmpty, QT_TRANSLATE_NOOP("Compose", "文件"), nullptr,
     QT_TRANSLATE_NOOP("Compose", "再从这个文件读输入图片，一行一个；- 为标准输入。\n"
                                  "命令行放不下的长列表用它。例：find photos -name '*.jpg' |\n"
                                  "morvane compose --text 欢迎 --out-dir out --files-from -"),
     OptionSection::Files, false, READER(p.options.filesFrom = value)},
    {"--null", "-0", OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "--files-from 的列表以 NUL 字符分隔，如 find -print0 所写。\n"
                                  "例：find photos -print0 |\n"
                                  "morvane compose ... -0 --files-from -"),
     OptionSection::Files, false, READER(p.options.listSeparatedByNul = true)},

    {"--jobs", "-j", OptionValue::NonEmpty, "N", nullptr,
     QT_TRANSLATE_NOOP("Compose", "同时处理的图片数（默认按处理器核数和内存）。例：-j 4"),
     OptionSection::Run, false, READER(return readJobs(typed, value, p.options.jobs))},
    {"--memory", nullptr, OptionValue::NonEmpty, QT_TRANSLATE_NOOP("Compose", "大小"), nullptr,
     QT_TRANSLATE_NOOP("Compose", "同时在内存中的图片最多占用多少，单位 K、M、G、T。\n"
                                  "例：--memory 2G"),
     OptionSection::Run, false, READER(return readMemory(value, p.options.memoryBudget))},
    {"--quiet", "-q", OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "只显示错误。例：-q"), OptionSection::Run, false,
     READER(p.options.quiet = true)},
    {"--verbose", nullptr, OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "每张图片显示一行，并显示 Qt 和图片解码库的诊断信息。\n"
                                  "例：--verbose"),
     OptionSection::Run, false, READER(p.options.verbose = true)},
    {"--help", "-h", OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "显示本说明"), OptionSection::Run, false, READER(p.help = true)},
    {"--version", nullptr, OptionValue::None, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Compose", "显示版本号"), OptionSection::Run, false,
     READER(p.version = true)},
};

#undef READER

} // namespace

// Returns the one static table, so pointers from findComposeOption stay valid for as long as the
// program runs.
const std::vector<ComposeOption> &composeOptionTable()
{
    return table;
}

// Checks each row's long name, then its short name, in table order. Matching is exact and
// case-sensitive, so "--Text" or an abbreviation such as "--tex" is unknown.
const ComposeOption *findComposeOption(const QString &name)
{
    for (const ComposeOption &option : table) {
        // Rows without a short form have a null shortName and match by long name only.
        if (name == QLatin1String(option.name) ||
            (option.shortName && name == QLatin1String(option.shortName)))
            return &option;
    }
    // nullptr makes the parser report an unknown option and makes the reader treat a dash argument
    // as taking no value. "-x5" therefore stays one name, and that whole name is reported.
    return nullptr;
}
