#include "compose/composeusage.h"

#include <QCoreApplication>
#include <QStringList>

QString composeUsage()
{
    const QStringList sections = {
        QCoreApplication::translate(
            "Compose",
            "用法：morvane compose --text 文字 [选项] -o 输出文件 输入图片\n"
            "      morvane compose --text 文字 [选项] --out-dir 输出文件夹 输入图片或文件夹...\n"
            "      morvane compose --text 文字 [选项] --in-place 输入图片...\n"
            "\n"
            "和窗口一样在头像上写字，不需要显示器。每张图片依次经过：\n"
            "裁剪（--crop）、缩放（--resize）、写字、转为黑白（--gray）、保存。\n"
            "写字的位置和字号都以裁剪、缩放后的图片像素为准。\n"),
        QCoreApplication::translate(
            "Compose",
            "文字：\n"
            "  --text 文字          要写的文字（必需）。例：--text \"欢迎光临\"\n"
            "  --at X,Y             文字框离 --gravity 所指边角的像素距离，向图片内为正，\n"
            "                       可为负（默认 0,0）。例：--at 120,80\n"
            "  --gravity 方位       文字框靠哪个边角：NorthWest（默认）、North、NorthEast、\n"
            "                       West、Center、East、SouthWest、South、SouthEast，\n"
            "                       不分大小写。例：--gravity southeast --at 10,10\n"
            "  --size 字号          字号，单位为磅，1 到 10000（默认 20）。例：--size 24\n"
            "  --size N%            文字高度为图片高度的 N%，N 为 0.1 到 100。例：--size 5%\n"
            "  --font 字体          字体名（默认 微软雅黑）。例：--font 宋体\n"
            "  --bold --italic --underline --strikeout\n"
            "                       粗体、斜体、下划线、删除线。例：--bold --italic\n"
            "  --color 颜色         文字颜色，#rrggbb 或颜色名（默认 white）。例：--color "
            "\"#ffe000\"\n"
            "  --shadow 颜色        文字框（阴影）的颜色（默认 blue），#aarrggbb 为半透明。\n"
            "                       例：--shadow navy 或 --shadow \"#800000ff\"\n"
            "  --box none|颜色      none：不画文字框；颜色：同 --shadow。例：--box none\n"
            "  --stroke 颜色        给文字描边。例：--stroke black\n"
            "  --stroke-width N     描边宽度，单位为像素（默认 1，需要 "
            "--stroke）。例：--stroke-width 2\n"),
        QCoreApplication::translate(
            "Compose", "图片：\n"
                       "  --crop 宽x高+左+上   先裁剪出这一块。例：--crop 400x400+120+80\n"
                       "  --resize 宽x高       再缩放到这个框内，保持比例。例：--resize 200x200\n"
                       "  --gray               写字后转为黑白。例：--gray\n"),
        QCoreApplication::translate(
            "Compose",
            "输入与输出：\n"
            "  输入图片可以是文件、文件夹（取其中的图片，按名字排序）、\n"
            "  通配符（如 \"photos/*.jpg\"），或 -（从标准输入读一张图片）。\n"
            "  -r, --recursive      文件夹连同子文件夹。例：-r --out-dir out photos/\n"
            "  -o 文件              一张输入图片的输出文件，格式由扩展名决定：.jpg/.jpeg、\n"
            "                       .png、.bmp，没有扩展名为 .bmp。例：-o out.png\n"
            "  -o -                 输出写到标准输出，格式见 --format（默认 png）。\n"
            "                       例：morvane compose --text 欢迎 -o - - < in.jpg > out.png\n"
            "  --out-dir 文件夹     输出文件夹，每张输出与输入同名；compose 不能写出的格式\n"
            "                       （如 .gif）改存为 .png。例：--out-dir captioned\n"
            "  --format 格式        --out-dir 或 -o - 的输出格式：jpg、png 或 bmp。例：--format "
            "png\n"
            "  --in-place           覆盖输入图片本身。例：--in-place photos/*.jpg\n"
            "  -o 不会覆盖输入图片；要覆盖请用 --in-place。\n"),
        QCoreApplication::translate(
            "Compose",
            "运行：\n"
            "  -j N, --jobs N       同时处理的图片数（默认按处理器核数和内存）。例：-j 4\n"
            "  --memory 大小        同时在内存中的图片最多占用多少，单位 K、M、G、T。\n"
            "                       例：--memory 2G\n"
            "  -q, --quiet          只显示错误。例：-q\n"
            "  --verbose            每张图片显示一行，并显示 Qt 和图片解码库的诊断信息。\n"
            "                       例：--verbose\n"
            "  -h, --help           显示本说明\n"
            "  在终端上运行时，标准错误上会显示进度；最后总会显示一行汇总（--quiet 时除外）。\n"
            "  消息只写到标准错误，标准输出只留给 -o - 的图片。\n"),
        QCoreApplication::translate("Compose", "退出状态：\n"
                                               "  0  全部写出\n"
                                               "  1  有图片失败（其他图片照常写出）\n"
                                               "  2  参数错误，没有读写任何图片\n")};
    return sections.join(QLatin1Char('\n'));
}
