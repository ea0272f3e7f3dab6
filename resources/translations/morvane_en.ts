<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CanvasClipboard</name>
    <message>
        <source>剪贴板里的图片无法读取</source>
        <translation>The picture on the clipboard cannot be read</translation>
    </message>
    <message>
        <source>内存不足，无法粘贴这张图片</source>
        <translation>Not enough memory to paste this picture</translation>
    </message>
    <message>
        <source>剪贴板是空的</source>
        <translation>The clipboard is empty</translation>
    </message>
    <message>
        <source>剪贴板里没有图片</source>
        <translation>There is no picture on the clipboard</translation>
    </message>
    <message>
        <source>无法粘贴图片</source>
        <translation>Cannot paste the picture</translation>
    </message>
    <message>
        <source>无法粘贴：
%1</source>
        <translation>Cannot paste:
%1</translation>
    </message>
    <message>
        <source>图片可能不完整</source>
        <translation>The picture may be incomplete</translation>
    </message>
    <message>
        <source>粘贴的图片：
%1</source>
        <translation>Pasted picture:
%1</translation>
    </message>
    <message>
        <source>无法复制图片</source>
        <translation>Cannot copy the picture</translation>
    </message>
    <message>
        <source>内存不足，无法复制图片</source>
        <translation>Not enough memory to copy the picture</translation>
    </message>
</context>
<context>
    <name>CanvasMenu</name>
    <message>
        <source>裁剪头像</source>
        <translation>Crop avatar</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>粘贴图片</source>
        <translation>Paste picture</translation>
    </message>
    <message>
        <source>适合窗口</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>实际像素</source>
        <translation>Actual pixels</translation>
    </message>
    <message>
        <source>显示文字框</source>
        <translation>Show text box</translation>
    </message>
    <message>
        <source>文字框颜色…</source>
        <translation>Box color…</translation>
    </message>
    <message>
        <source>描边颜色…</source>
        <translation>Outline color…</translation>
    </message>
    <message>
        <source>描边宽度</source>
        <translation>Outline width</translation>
    </message>
    <message>
        <source>%1 像素</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>无描边</source>
        <translation>No outline</translation>
    </message>
    <message>
        <source>圆形预览</source>
        <translation>Round preview</translation>
    </message>
</context>
<context>
    <name>CaptionBox</name>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>morvane：%1
运行 morvane --help 查看用法。
</source>
        <translation>morvane: %1
Run morvane --help for usage.
</translation>
    </message>
    <message>
        <source>未知选项 %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>一次只能打开一张图片，却给了 %1 个</source>
        <translation>only one picture can be opened at a time, but %1 were given</translation>
    </message>
    <message>
        <source>用法：morvane [选项] [图片]
      morvane compose --text 文字 [选项] 输入图片...
Morvane 头像加字：在头像图片上加上文字。

选项：
  -h, --help     显示这段帮助并退出
  -v, --version  显示版本号并退出
      --verbose  同时显示 Qt 和图片解码库的诊断信息

参数：
  图片           启动后打开的图片（JPEG、BMP、PNG 或 GIF）

命令：
  compose        不开窗口，在一批图片上写字（裁剪、缩放、写字、黑白、保存）；
                 选项和例子见 morvane compose --help
</source>
        <translation>Usage: morvane [options] [picture]
       morvane compose --text TEXT [options] INPUT...
Morvane puts a caption on an avatar picture.

Options:
  -h, --help     show this help and exit
  -v, --version  show the version and exit
      --verbose  also show Qt&apos;s and the picture libraries&apos; diagnostics

Arguments:
  picture        a picture to open at start-up (JPEG, BMP, PNG or GIF)

Commands:
  compose        caption a batch of pictures without a window (crop, resize,
                 caption, black-and-white, save); options and examples in
                 morvane compose --help
</translation>
    </message>
</context>
<context>
    <name>Compose</name>
    <message>
        <source>失败：%1：%2
</source>
        <translation>Failed: %1: %2
</translation>
    </message>
    <message>
        <source>morvane compose：%1
用 morvane compose --help 查看用法。
</source>
        <translation>morvane compose: %1
Run morvane compose --help for usage.
</translation>
    </message>
    <message>
        <source>morvane compose：无法创建输出文件夹 %1
</source>
        <translation>morvane compose: cannot create the output folder %1
</translation>
    </message>
    <message>
        <source>%1 的颜色无效：“%2”，应为 #rrggbb 或颜色名</source>
        <translation>invalid color for %1: “%2”; expected #rrggbb or a color name</translation>
    </message>
    <message>
        <source>%1 的值不能为空</source>
        <translation>%1 needs a non-empty value</translation>
    </message>
    <message>
        <source>%1 不带值</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>未知选项：%1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>%1 缺少值</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>没有指定输入图片</source>
        <translation>no input picture given</translation>
    </message>
    <message>
        <source>-o 和 --out-dir 不能同时使用</source>
        <translation>-o and --out-dir cannot be used together</translation>
    </message>
    <message>
        <source>-o 只能用于一张输入图片（现有 %1 张），多张请用 --out-dir</source>
        <translation>-o takes one input picture only (%1 given); use --out-dir for several</translation>
    </message>
    <message>
        <source>缺少 --text（要写在图片上的文字）</source>
        <translation>missing --text (the text to write on the picture)</translation>
    </message>
    <message>
        <source>输出 %1 会覆盖输入图片，已跳过</source>
        <translation>output %1 would overwrite an input picture; skipped</translation>
    </message>
    <message>
        <source>输出 %1 与 %2 的输出同名，已跳过</source>
        <translation>output %1 has the same name as the output of %2; skipped</translation>
    </message>
    <message>
        <source>没有找到字体“%1”，改用“%2”</source>
        <translation>font “%1” not found; using “%2” instead</translation>
    </message>
    <message>
        <source>标准输入（-）只能作为一张输入图片</source>
        <translation>standard input (-) can be given as one input picture only</translation>
    </message>
    <message>
        <source>标准输入（-）的图片只能用 -o 指定输出</source>
        <translation>a picture from standard input (-) needs its output given with -o</translation>
    </message>
    <message>
        <source>--format 只能与 --out-dir 或 -o - 一起使用；-o 的格式由文件扩展名决定</source>
        <translation>--format works only with --out-dir or -o -; with -o FILE the file name&apos;s extension sets the format</translation>
    </message>
    <message>
        <source>--in-place 不能与 -o 或 --out-dir 同时使用</source>
        <translation>--in-place cannot be used with -o or --out-dir</translation>
    </message>
    <message>
        <source>--in-place 按输入图片原来的格式写回，不能与 --format 同时使用</source>
        <translation>--in-place writes each input back in its own format and cannot be used with --format</translation>
    </message>
    <message>
        <source>请用 -o 指定输出文件，或用 --out-dir 指定输出文件夹，或用 --in-place 覆盖输入图片</source>
        <translation>give an output file with -o or an output folder with --out-dir, or overwrite the inputs with --in-place</translation>
    </message>
    <message>
        <source>--crop 的区域不能含负数：“%1”</source>
        <translation>the --crop area cannot contain negative numbers: “%1”</translation>
    </message>
    <message>
        <source>--crop 的宽和高必须大于 0：“%1”</source>
        <translation>the --crop width and height must be greater than 0: “%1”</translation>
    </message>
    <message>
        <source>--resize 的尺寸不能为负数：“%1”</source>
        <translation>the --resize size cannot be negative: “%1”</translation>
    </message>
    <message>
        <source>--resize 的宽和高必须大于 0：“%1”</source>
        <translation>the --resize width and height must be greater than 0: “%1”</translation>
    </message>
    <message>
        <source>标准输入没有数据，不是图片</source>
        <translation>standard input is empty; it holds no picture</translation>
    </message>
    <message>
        <source>文字完全在图片之外（文字框从 %1,%2 起，%3×%4；图片 %5×%6 像素），没有画上</source>
        <translation>the caption lies wholly outside the picture (box at %1,%2, %3×%4; picture %5×%6 pixels) and was not drawn</translation>
    </message>
    <message>
        <source>无法把图片编码后写到标准输出</source>
        <translation>cannot encode the picture for standard output</translation>
    </message>
    <message>
        <source>--gravity 的方位无效：“%1”，应为 NorthWest、North、NorthEast、West、Center、East、SouthWest、South 或 SouthEast</source>
        <translation>invalid direction for --gravity: “%1”; expected NorthWest, North, NorthEast, West, Center, East, SouthWest, South or SouthEast</translation>
    </message>
    <message>
        <source>--stroke-width 需要与 --stroke 颜色一起使用</source>
        <translation>--stroke-width needs a --stroke color</translation>
    </message>
    <message>
        <source>--text 是空的，%1 等文字选项不起作用</source>
        <translation>--text is empty, so %1 and the other caption options have no effect</translation>
    </message>
    <message>
        <source>-o %1 就是输入图片，不会覆盖它；要覆盖输入图片请用 --in-place</source>
        <translation>-o %1 is the input picture and is not overwritten; use --in-place to overwrite input pictures</translation>
    </message>
    <message>
        <source>与 %1 是同一个文件，已跳过</source>
        <translation>the same file as %1; skipped</translation>
    </message>
    <message>
        <source>没有找到要处理的图片</source>
        <translation>no pictures found to caption</translation>
    </message>
    <message>
        <source>-o 只能用于一张输入图片（展开后有 %1 张），多张请用 --out-dir</source>
        <translation>-o takes one input picture only (%1 found); use --out-dir for several</translation>
    </message>
    <message>
        <source>%1/%2，失败 %3，用时 %4</source>
        <translation>%1/%2, %3 failed, %4 elapsed</translation>
    </message>
    <message>
        <source>%1/%2，失败 %3，用时 %4，预计还需 %5</source>
        <translation>%1/%2, %3 failed, %4 elapsed, about %5 left</translation>
    </message>
    <message>
        <source>标准输入</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>标准输出</source>
        <translation>standard output</translation>
    </message>
    <message>
        <source>警告：%1
</source>
        <translation>Warning: %1
</translation>
    </message>
    <message>
        <source>已完成 %1 个，失败 %2 个，用时 %3
</source>
        <translation>%1 written, %2 failed in %3
</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>已写出：%1 → %2
</source>
        <translation>Written: %1 → %2
</translation>
    </message>
    <message>
        <source>退出状态：
  0  全部写出
  1  有图片失败（其他图片照常写出）
  2  参数错误，没有读写任何图片
</source>
        <translation>Exit status:
  0  every file written
  1  some pictures failed (the others are written)
  2  bad arguments; no picture read or written
</translation>
    </message>
    <message>
        <source>--at 的位置无效：“%1”，应为两个整数，如 120,80</source>
        <translation>invalid position for --at: “%1”; expected two integers, such as 120,80</translation>
    </message>
    <message>
        <source>--stroke-width 的宽度无效：“%1”，应为大于 0、不超过 %2 的像素数</source>
        <translation>invalid width for --stroke-width: “%1”; expected a number of pixels above 0 and at most %2</translation>
    </message>
    <message>
        <source>%1 的数目无效：“%2”，应为 1 到 %3 之间的整数</source>
        <translation>invalid number for %1: “%2”; expected a whole number from 1 to %3</translation>
    </message>
    <message>
        <source>--memory 的大小无效：“%1”，应为正数加单位 K、M、G 或 T，如 2G、512M</source>
        <translation>invalid size for --memory: “%1”; expected a positive number with K, M, G or T, such as 2G or 512M</translation>
    </message>
    <message>
        <source>--crop 不适用于 %1：%2</source>
        <translation>--crop does not fit %1: %2</translation>
    </message>
    <message>
        <source>内存不足，无法%1</source>
        <translation>Not enough memory to %1</translation>
    </message>
    <message>
        <source>把图片变成黑白</source>
        <translation>turn the picture black-and-white</translation>
    </message>
    <message>
        <source>裁剪或缩放图片</source>
        <translation>crop or resize the picture</translation>
    </message>
    <message>
        <source>无法写到标准输出：%1</source>
        <translation>cannot write to standard output: %1</translation>
    </message>
    <message>
        <source>--size 的字号无效：“%1”，应为 1 到 10000 之间的磅数，或 0.1% 到 100% 之间的百分比，如 5%</source>
        <translation>invalid size for --size: “%1”; expected 1 to 10000 points, or a percentage from 0.1% to 100% such as 5%</translation>
    </message>
    <message>
        <source>标准输入的数据超过了 %1 MB，比本程序能打开的最大图片还大，没有读取</source>
        <translation>standard input holds more than %1 MB, more than the largest picture this program opens; it was not read</translation>
    </message>
    <message>
        <source>内存不足，无法读取标准输入</source>
        <translation>Not enough memory to read standard input</translation>
    </message>
    <message>
        <source>读取标准输入时出错</source>
        <translation>error while reading standard input</translation>
    </message>
    <message>
        <source>标准输出已关闭，图片没有写出</source>
        <translation>standard output is closed; the picture was not written</translation>
    </message>
    <message>
        <source>标准输入不可读</source>
        <translation>standard input cannot be read</translation>
    </message>
    <message>
        <source>用 morvane compose --help 查看全部选项。
</source>
        <translation>Run morvane compose --help for every option.
</translation>
    </message>
    <message>
        <source>--crop 的区域无效：“%1”，应为 宽x高+左+上、宽x高 或 宽:高，如 400x400+120+80、3000x3000、1:1</source>
        <translation>invalid area for --crop: “%1”; expected WIDTHxHEIGHT+LEFT+TOP, WIDTHxHEIGHT or WIDTH:HEIGHT, such as 400x400+120+80, 3000x3000 or 1:1</translation>
    </message>
    <message>
        <source>--resize 的尺寸无效：“%1”，应为 宽x高、宽x高^、宽x高!、宽、x高 或 N%，如 400x400</source>
        <translation>invalid size for --resize: “%1”; expected WIDTHxHEIGHT, WIDTHxHEIGHT^, WIDTHxHEIGHT!, WIDTH, xHEIGHT or N%, such as 400x400</translation>
    </message>
    <message>
        <source>--files-from - 已从标准输入读列表，不能再从标准输入（-）读图片</source>
        <translation>--files-from - reads its list from standard input, so no picture can come from standard input (-)</translation>
    </message>
    <message>
        <source>无法读取 --files-from 的列表 %1：%2</source>
        <translation>cannot read the --files-from list %1: %2</translation>
    </message>
    <message>
        <source>-0 只用于 --files-from 的列表</source>
        <translation>-0 applies only to the list of --files-from</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>要写的文字（必需）。文字里的换行（如 bash 的
$&apos;第一行\n第二行&apos;）另起一行，各行按 --gravity 对齐；
键入的 \n 两个字符照原样写。例：--text &quot;欢迎光临&quot;</source>
        <translation>the text to write (required). A line break in it
(bash: $&apos;line one\nline two&apos;) starts a new line, the
lines aligned as --gravity says; a typed \n stays.
Example: --text &quot;Welcome&quot;</translation>
    </message>
    <message>
        <source>文字框离 --gravity 所指边角的像素距离，向图片内为正，
可为负。例：--at 120,80</source>
        <translation>the box&apos;s distance in pixels from the edge or corner
named by --gravity, inward positive, may be negative.
Example: --at 120,80</translation>
    </message>
    <message>
        <source>方位</source>
        <translation>WHERE</translation>
    </message>
    <message>
        <source>文字框靠哪个边角，也是 --crop 宽x高 和 宽:高 放的位置：
NorthWest、North、NorthEast、West、Center、East、
SouthWest、South、SouthEast，不分大小写。多行文字在 West
一侧靠左，在 East 一侧靠右，其余居中。
例：--gravity southeast --at 10,10</source>
        <translation>the edge or corner the box stands against, and where
--crop WxH and A:B cut: NorthWest, North, NorthEast,
West, Center, East, SouthWest, South, SouthEast, in any
case. Lines align left on the West side, right on the
East side, centred otherwise.
Example: --gravity southeast --at 10,10</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>POINTS</translation>
    </message>
    <message>
        <source>字号，单位为磅，1 到 10000。--size N% 则每行文字高为
图片高度的 N%，N 为 0.1 到 100。例：--size 24、--size 5%</source>
        <translation>font size in points, 1 to 10000; --size N% makes each
line N% of the picture&apos;s height, N from 0.1 to 100.
Example: --size 24, --size 5%</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>FAMILY</translation>
    </message>
    <message>
        <source>字体名。例：--font 宋体</source>
        <translation>font family. Example: --font SimSun</translation>
    </message>
    <message>
        <source>粗体。例：--bold</source>
        <translation>bold. Example: --bold</translation>
    </message>
    <message>
        <source>斜体。例：--italic</source>
        <translation>italic. Example: --italic</translation>
    </message>
    <message>
        <source>下划线。例：--underline</source>
        <translation>underlined. Example: --underline</translation>
    </message>
    <message>
        <source>删除线。例：--strikeout</source>
        <translation>struck out. Example: --strikeout</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>COLOR</translation>
    </message>
    <message>
        <source>文字颜色，#rrggbb 或颜色名。例：--color &quot;#ffe000&quot;</source>
        <translation>text color, #rrggbb or a color name.
Example: --color &quot;#ffe000&quot;</translation>
    </message>
    <message>
        <source>none|颜色</source>
        <translation>none|COLOR</translation>
    </message>
    <message>
        <source>none：不画文字框；颜色：同 --shadow。例：--box none</source>
        <translation>none: no box behind the text; a color: as --shadow.
Example: --box none</translation>
    </message>
    <message>
        <source>给文字描边。例：--stroke black</source>
        <translation>outline the text. Example: --stroke black</translation>
    </message>
    <message>
        <source>描边宽度，单位为像素（需要 --stroke）。
例：--stroke-width 2</source>
        <translation>outline width in pixels (needs --stroke).
Example: --stroke-width 2</translation>
    </message>
    <message>
        <source>几何</source>
        <translation>GEOMETRY</translation>
    </message>
    <message>
        <source>先裁剪。宽x高+左+上：这一块；宽x高：按 --gravity 放的
这么大一块，超出图片的部分不要；宽:高：这个比例最大的
一块。例：--crop 400x400+120+80、
--crop 1:1 --gravity center</source>
        <translation>first cut out: WxH+X+Y that area; WxH an area this large
placed by --gravity, less what lies outside the picture;
A:B the largest area of that shape.
Example: --crop 400x400+120+80
Example: --crop 1:1 --gravity center</translation>
    </message>
    <message>
        <source>再缩放。宽x高：缩放到框内；宽x高^：铺满框；宽x高!：正好
这么大；宽 或 x高：只定一边；N%：按百分比。除 ! 外都保持
比例。例：--resize 200x200、--resize 50%</source>
        <translation>then resize: WxH to fit inside; WxH^ to fill the box;
WxH! to exactly that size; W or xH one side; N% by a
percentage. All but ! keep the shape.
Example: --resize 200x200, --resize 50%</translation>
    </message>
    <message>
        <source>写字后转为黑白。例：--gray</source>
        <translation>turn black-and-white after the caption. Example: --gray</translation>
    </message>
    <message>
        <source>文件夹连同子文件夹。例：-r --out-dir out photos/</source>
        <translation>folders with their subfolders.
Example: -r --out-dir out photos/</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>输出文件夹，每张输出与输入同名；compose 不能写出的格式
（如 .gif）改存为 .png。例：--out-dir captioned</source>
        <translation>output folder; each output keeps its input&apos;s name, and
formats compose cannot write (such as .gif) become .png.
Example: --out-dir captioned</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>FORMAT</translation>
    </message>
    <message>
        <source>覆盖输入图片本身。例：--in-place photos/*.jpg</source>
        <translation>overwrite the input pictures themselves.
Example: --in-place photos/*.jpg</translation>
    </message>
    <message>
        <source>再从这个文件读输入图片，一行一个；- 为标准输入。
命令行放不下的长列表用它。例：find photos -name &apos;*.jpg&apos; |
morvane compose --text 欢迎 --out-dir out --files-from -</source>
        <translation>more input pictures from this file, one a line; - reads
standard input. For lists too long for a command line.
Example: find photos -name &apos;*.jpg&apos; | morvane compose
--text Hi --out-dir out --files-from -</translation>
    </message>
    <message>
        <source>--files-from 的列表以 NUL 字符分隔，如 find -print0 所写。
例：find photos -print0 |
morvane compose ... -0 --files-from -</source>
        <translation>the --files-from list ends each name with NUL, as
find -print0 writes it. Example: find photos -print0 |
morvane compose ... -0 --files-from -</translation>
    </message>
    <message>
        <source>同时处理的图片数（默认按处理器核数和内存）。例：-j 4</source>
        <translation>pictures worked on at once (default: from the cores and
the memory). Example: -j 4</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>SIZE</translation>
    </message>
    <message>
        <source>同时在内存中的图片最多占用多少，单位 K、M、G、T。
例：--memory 2G</source>
        <translation>the most memory the pictures held at once may take, in K,
M, G or T. Example: --memory 2G</translation>
    </message>
    <message>
        <source>只显示错误。例：-q</source>
        <translation>show errors only. Example: -q</translation>
    </message>
    <message>
        <source>每张图片显示一行，并显示 Qt 和图片解码库的诊断信息。
例：--verbose</source>
        <translation>one line per picture, and Qt&apos;s and the picture
libraries&apos; diagnostics. Example: --verbose</translation>
    </message>
    <message>
        <source>显示本说明</source>
        <translation>show this help</translation>
    </message>
    <message>
        <source>显示版本号</source>
        <translation>show the version</translation>
    </message>
    <message>
        <source>失败：%1 → %2：%3
</source>
        <translation>Failed: %1 → %2: %3
</translation>
    </message>
    <message>
        <source>默认：%1</source>
        <translation>Default: %1</translation>
    </message>
    <message>
        <source>文字：</source>
        <translation>Caption:</translation>
    </message>
    <message>
        <source>图片：</source>
        <translation>Picture:</translation>
    </message>
    <message>
        <source>输入与输出：</source>
        <translation>Input and output:</translation>
    </message>
    <message>
        <source>  输入图片可以是文件、文件夹（取其中的图片，按名字排序）、
  通配符（如 &quot;photos/*.jpg&quot;），或 -（从标准输入读一张图片）。
</source>
        <translation>  An input can be a file, a folder (its pictures, sorted by name), a pattern
  (such as &quot;photos/*.jpg&quot;) or - (one picture from standard input).
</translation>
    </message>
    <message>
        <source>  -o 不会覆盖输入图片；要覆盖请用 --in-place。
</source>
        <translation>  -o never overwrites an input picture; --in-place does.
</translation>
    </message>
    <message>
        <source>运行：</source>
        <translation>Running:</translation>
    </message>
    <message>
        <source>  在终端上运行时，标准错误上会显示进度；最后总会显示一行汇总（--quiet 时除外）。
  消息只写到标准错误，标准输出只留给 -o - 的图片。
</source>
        <translation>  On a terminal, progress is shown on standard error; a summary line always ends
  the run (except with --quiet). Messages go to standard error only; standard
  output is kept for the picture of -o -.
</translation>
    </message>
    <message>
        <source>用法：morvane compose --text 文字 [选项] -o 输出文件 输入图片
      morvane compose --text 文字 [选项] --out-dir 输出文件夹 输入图片或文件夹...
      morvane compose --text 文字 [选项] --in-place 输入图片...
</source>
        <translation>Usage: morvane compose --text TEXT [options] -o OUTPUT INPUT
       morvane compose --text TEXT [options] --out-dir FOLDER INPUT-OR-FOLDER...
       morvane compose --text TEXT [options] --in-place INPUT...
</translation>
    </message>
    <message>
        <source>
和窗口一样在头像上写字，不需要显示器。每张图片依次经过：
裁剪（--crop）、缩放（--resize）、写字、转为黑白（--gray）、保存。
写字的位置和字号都以裁剪、缩放后的图片像素为准。
</source>
        <translation>
Writes a caption on pictures as the window does, without a display. Each
picture goes through: crop (--crop), resize (--resize), caption,
black-and-white (--gray), save.
The caption&apos;s place and size are in pixels of the cropped, resized picture.
</translation>
    </message>
    <message>
        <source>文字框（阴影）的颜色，#aarrggbb 为半透明。例：--shadow &quot;#800000ff&quot;</source>
        <translation>color of the box behind the text, translucent as #aarrggbb.
Example: --shadow &quot;#800000ff&quot;</translation>
    </message>
    <message>
        <source>整张重新编码：%1</source>
        <translation>encoded whole again: %1</translation>
    </message>
    <message>
        <source>保留原图的文件大于 --max-bytes</source>
        <translation>the file keeping the photo is larger than --max-bytes</translation>
    </message>
    <message>
        <source>保留原图，只重新编码了文字下的 %1 个 MCU（共 %2 个）</source>
        <translation>photo kept; only the %1 MCUs under the caption (of %2) encoded again</translation>
    </message>
    <message>
        <source>JPEG 文件最大多少字节，可加单位 K、M、G：取放得下的
最高质量（不超过 --quality）；质量 10 也放不下的那张
失败。例：--max-bytes 100K</source>
        <translation>the largest a JPEG file may be, in bytes or with K, M,
G: the highest quality (up to --quality) that fits; a
picture that does not fit even at quality 10 fails.
Example: --max-bytes 100K</translation>
    </message>
    <message>
        <source>不写 EXIF、XMP 和注释（颜色配置文件保留）。例：--strip</source>
        <translation>write no EXIF, XMP or comments (the color profile
stays). Example: --strip</translation>
    </message>
    <message>
        <source>只去掉 EXIF 和 XMP 里的 GPS 位置。例：--strip-gps</source>
        <translation>remove only the GPS position from the EXIF and XMP.
Example: --strip-gps</translation>
    </message>
    <message>
        <source>已写出：%1 → %2（%3）
</source>
        <translation>Written: %1 → %2 (%3)
</translation>
    </message>
    <message>
        <source>--quality 的质量无效：“%1”，应为 1 到 100 之间的整数</source>
        <translation>invalid quality for --quality: “%1”; expected a whole number from 1 to 100</translation>
    </message>
    <message>
        <source>--max-bytes 的大小无效：“%1”，应为 1K 到 1G 之间的字节数，可加单位 K、M 或 G，如 100K</source>
        <translation>invalid size for --max-bytes: “%1”; expected a number of bytes from 1K to 1G, with K, M or G if you like, such as 100K</translation>
    </message>
    <message>
        <source>JPEG 也整张重新编码，不保留原图的编码（如要用 --quality
把文件压小）。例：--reencode --quality 80</source>
        <translation>encode a JPEG whole too, not keeping its photo (to make
the file smaller with --quality, say).
Example: --reencode --quality 80</translation>
    </message>
    <message>
        <source>不能写出 .%1 格式的图片：%2；输出文件的扩展名应为 %3</source>
        <translation>cannot write .%1 pictures: %2; the output file&apos;s extension must be %3</translation>
    </message>
    <message>
        <source>--in-place 不能按原格式写回这张图片：只能写出 %1</source>
        <translation>--in-place cannot write this picture back in its own format: only %1 can be written</translation>
    </message>
    <message>
        <source>--format 的格式无效：“%1”，应为 %2</source>
        <translation>invalid format for --format: “%1”; expected %2</translation>
    </message>
    <message>
        <source>--quality 只用于 JPEG 和 WebP 文件，这次没有要写的</source>
        <translation>--quality applies to JPEG and WebP files only, and none is written this time</translation>
    </message>
    <message>
        <source>--max-bytes 只用于 JPEG 文件，这次没有要写的 JPEG</source>
        <translation>--max-bytes applies to JPEG files only, and none is written this time</translation>
    </message>
    <message>
        <source>--lossless 只用于 WebP 文件，这次没有要写的 WebP</source>
        <translation>--lossless applies to WebP files only, and none is written this time</translation>
    </message>
    <message>
        <source>一张输入图片的输出文件，格式由扩展名决定：
%1，没有扩展名为 .bmp。
例：-o out.png
-o - 把图片写到标准输出，格式见 --format（默认 png）。
例：morvane compose --text 欢迎 -o - - &lt; in.jpg &gt; out.png</source>
        <translation>the output file for one input picture; its extension
sets the format: %1,
none for .bmp. Example: -o out.png
-o - writes to standard output, in the format of
--format (default png). Example:
morvane compose --text Hi -o - - &lt; in.jpg &gt; out.png</translation>
    </message>
    <message>
        <source>--out-dir 或 -o - 的输出格式：
%1，可不带点。
例：--format png</source>
        <translation>output format for --out-dir or -o -:
%1, with or without the dot.
Example: --format png</translation>
    </message>
    <message>
        <source>整张重新编码的 JPEG 和有损 WebP 的质量，1 到 100，默认
JPEG 95、WebP 90。只加了文字的 JPEG 保留原图的编码，
不受它影响。例：--quality 85</source>
        <translation>quality, 1 to 100, of a JPEG encoded whole again and of
a lossy WebP file; by default JPEG 95, WebP 90. A JPEG
changed only by its caption keeps the photo&apos;s own
encoding and is not affected. Example: --quality 85</translation>
    </message>
    <message>
        <source>WebP 文件无损压缩（默认有损，见 --quality）。
例：--lossless --format webp</source>
        <translation>WebP files compressed losslessly (lossy by default,
see --quality). Example: --lossless --format webp</translation>
    </message>
</context>
<context>
    <name>CopyCommand</name>
    <message>
        <source>复制完成</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>无法写入剪贴板，请稍后再试。</source>
        <translation>Cannot write to the clipboard. Please try again later.</translation>
    </message>
</context>
<context>
    <name>CropArea</name>
    <message>
        <source>裁剪区域</source>
        <translation>Crop area</translation>
    </message>
    <message>
        <source>左 %1，上 %2，%3×%4 像素</source>
        <translation>left %1, top %2, %3×%4 pixels</translation>
    </message>
</context>
<context>
    <name>CropDialog</name>
    <message>
        <source>不再询问</source>
        <translation>Don&apos;t ask again</translation>
    </message>
    <message>
        <source>裁剪头像</source>
        <translation>Crop avatar</translation>
    </message>
    <message>
        <source>拖动方框选取头像，拖动四角改变大小；方向键移动，Ctrl+方向键改变大小，按住 Shift 每步更大。</source>
        <translation>Drag the frame to choose the avatar, drag its corners to resize it; arrow keys move it, Ctrl+arrow keys resize it, hold Shift for bigger steps.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>输出大小：</source>
        <translation>Output size:</translation>
    </message>
    <message>
        <source>选框原始像素（%1×%2）</source>
        <translation>Frame&apos;s own pixels (%1×%2)</translation>
    </message>
    <message>
        <source>圆形预览</source>
        <translation>Round preview</translation>
    </message>
    <message>
        <source>输出大小</source>
        <translation>Output size</translation>
    </message>
    <message>
        <source>%1×%1</source>
        <translation>%1×%1</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>无法打开图片</source>
        <translation>Cannot open the picture</translation>
    </message>
    <message>
        <source>无法打开 %1：
%2</source>
        <translation>Cannot open %1:
%2</translation>
    </message>
    <message>
        <source>图片可能不完整</source>
        <translation>The picture may be incomplete</translation>
    </message>
    <message>
        <source>%1：
%2</source>
        <translation>%1:
%2</translation>
    </message>
    <message>
        <source>无法保存图片</source>
        <translation>Cannot save the picture</translation>
    </message>
    <message>
        <source>无法保存 %1：
%2</source>
        <translation>Cannot save %1:
%2</translation>
    </message>
    <message>
        <source>内存不足，无法打开这么大的图片</source>
        <translation>Not enough memory to open such a large picture</translation>
    </message>
    <message>
        <source>无法保存 %1：
本程序不能写入 %2 图片，只能保存为 %3。请换一个扩展名再保存。</source>
        <translation>Cannot save %1:
This program cannot write %2 pictures, only %3. Please choose another extension and save again.</translation>
    </message>
</context>
<context>
    <name>FormDesign</name>
    <message>
        <source>头像画布</source>
        <translation>Avatar canvas</translation>
    </message>
    <message>
        <source>操作面板</source>
        <translation>Control panel</translation>
    </message>
    <message>
        <source>程序信息</source>
        <translation>About the program</translation>
    </message>
    <message>
        <source>输入文字：</source>
        <translation>Caption:</translation>
    </message>
    <message>
        <source>输入文字</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>字体大小：</source>
        <translation>Font size:</translation>
    </message>
    <message>
        <source>字体大小</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>更多头像在：</source>
        <translation>More at:</translation>
    </message>
    <message>
        <source>更多头像在</source>
        <translation>More avatars at</translation>
    </message>
    <message>
        <source>第一步：导入图片</source>
        <translation>Step 1: open a picture</translation>
    </message>
    <message>
        <source>导入本地图片</source>
        <translation>Open picture</translation>
    </message>
    <message>
        <source>第二步：放置文字</source>
        <translation>Step 2: place the caption</translation>
    </message>
    <message>
        <source>提示：点击头像，即可将文字放在所点击的位置上</source>
        <translation>Hint: click the avatar where the text goes</translation>
    </message>
    <message>
        <source>第三步：设置文字样式</source>
        <translation>Step 3: style the caption</translation>
    </message>
    <message>
        <source>选择字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>字体颜色</source>
        <translation>Text color</translation>
    </message>
    <message>
        <source>阴影颜色</source>
        <translation>Box color</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Grayscale</translation>
    </message>
    <message>
        <source>第四步：保存图片</source>
        <translation>Step 4: save the picture</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>头像网址</source>
        <translation>Avatar site address</translation>
    </message>
    <message>
        <source>点击复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>:/hint.gif</source>
        <translation>:/hint-en.gif</translation>
    </message>
    <message>
        <source>:/banner.gif</source>
        <translation>:/banner-en.gif</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>无法变成黑白</source>
        <translation>Cannot turn black-and-white</translation>
    </message>
    <message>
        <source>内存不足，无法把图片变成黑白</source>
        <translation>Not enough memory to turn the picture black-and-white</translation>
    </message>
    <message>
        <source>无法裁剪图片</source>
        <translation>Cannot crop the picture</translation>
    </message>
    <message>
        <source>内存不足，无法裁剪图片</source>
        <translation>Not enough memory to crop the picture</translation>
    </message>
    <message>
        <source>无法撤销</source>
        <translation>Cannot undo</translation>
    </message>
    <message>
        <source>内存不足，无法撤销这一步</source>
        <translation>Not enough memory to undo this step</translation>
    </message>
    <message>
        <source>无法重做</source>
        <translation>Cannot redo</translation>
    </message>
    <message>
        <source>内存不足，无法重做这一步</source>
        <translation>Not enough memory to redo this step</translation>
    </message>
    <message>
        <source>点击或拖动放置文字 · 方向键微调（Shift 每次 10 像素） · Ctrl+C 复制图片 · Ctrl+V 粘贴图片 · Ctrl+R 裁剪头像 · Ctrl+Z 撤销 · Ctrl+Y 重做 · Ctrl+滚轮 缩放 · 右键 更多命令</source>
        <translation>Click or drag to place the caption · arrow keys nudge it (Shift: 10 pixels) · Ctrl+C copies the picture · Ctrl+V pastes a picture · Ctrl+R crops an avatar · Ctrl+Z undoes · Ctrl+Y redoes · Ctrl+wheel zooms · right-click for more</translation>
    </message>
    <message>
        <source>只打开了一张图片</source>
        <translation>Only one picture opened</translation>
    </message>
    <message>
        <source>一次只能打开一张图片：打开了 %1，其余 %2 个文件没有打开。</source>
        <translation>Only one picture can be opened at a time: %1 was opened, the other %2 file(s) were not.</translation>
    </message>
</context>
<context>
    <name>Picture</name>
    <message>
        <source>这张 JPEG 图片分成了 %1 层以上的扫描，打开要极长时间，可能是有意构造的文件，不予打开</source>
        <translation>This JPEG picture is split into more than %1 scans; opening it would take extremely long and the file may have been crafted on purpose, so it is not opened</translation>
    </message>
    <message>
        <source>读取文件时出错</source>
        <translation>An error occurred while reading the file</translation>
    </message>
    <message>
        <source>图片已损坏，无法读取</source>
        <translation>The picture is damaged and cannot be read</translation>
    </message>
    <message>
        <source>图片已损坏或格式不受支持，无法读取</source>
        <translation>The picture is damaged or in an unsupported format and cannot be read</translation>
    </message>
    <message>
        <source>内存不足，无法打开这么大的图片</source>
        <translation>Not enough memory to open such a large picture</translation>
    </message>
    <message>
        <source>图片可能已损坏或不完整</source>
        <translation>The picture may be damaged or incomplete</translation>
    </message>
    <message>
        <source>图片太大（%1 × %2 像素），最多支持 %3 亿像素</source>
        <translation>The picture is too large (%1 × %2 pixels); at most %3 × 100 million pixels are supported</translation>
    </message>
    <message>
        <source>没有图片数据（内容是空的）</source>
        <translation>No picture data (the content is empty)</translation>
    </message>
    <message>
        <source>不是图片文件（无法识别文件内容）</source>
        <translation>Not a picture file (the content is not recognized)</translation>
    </message>
    <message>
        <source>没有指定文件</source>
        <translation>No file given</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>The file does not exist</translation>
    </message>
    <message>
        <source>这是一个文件夹，不是图片文件</source>
        <translation>This is a folder, not a picture file</translation>
    </message>
    <message>
        <source>这不是普通文件（可能是管道或设备），不能作为图片打开</source>
        <translation>This is not a regular file (perhaps a pipe or a device) and cannot be opened as a picture</translation>
    </message>
    <message>
        <source>文件是空的（0 字节），不是图片文件</source>
        <translation>The file is empty (0 bytes), not a picture file</translation>
    </message>
    <message>
        <source>没有读取权限，无法打开这个文件</source>
        <translation>No permission to read this file</translation>
    </message>
    <message>
        <source>系统资源不足，无法打开文件</source>
        <translation>Not enough system resources to open the file</translation>
    </message>
    <message>
        <source>无法打开文件</source>
        <translation>Cannot open the file</translation>
    </message>
    <message>
        <source>无法读取图片数据</source>
        <translation>Cannot read the picture data</translation>
    </message>
    <message>
        <source>没有指定文件名</source>
        <translation>No file name given</translation>
    </message>
    <message>
        <source>这是一个文件夹的名字，不能保存为图片</source>
        <translation>This is the name of a folder; a picture cannot be saved under it</translation>
    </message>
    <message>
        <source>文件夹不存在，图片没有保存</source>
        <translation>The folder does not exist; the picture was not saved</translation>
    </message>
    <message>
        <source>这不是普通文件，不能覆盖</source>
        <translation>This is not a regular file and cannot be overwritten</translation>
    </message>
    <message>
        <source>文件是只读的，没有写入权限，图片没有保存</source>
        <translation>The file is read-only; the picture was not saved</translation>
    </message>
    <message>
        <source>没有在这个文件夹里写入的权限，图片没有保存</source>
        <translation>No permission to write in this folder; the picture was not saved</translation>
    </message>
    <message>
        <source>没有可保存的图片</source>
        <translation>There is no picture to save</translation>
    </message>
    <message>
        <source>磁盘空间不足，图片没有保存</source>
        <translation>Not enough disk space; the picture was not saved</translation>
    </message>
    <message>
        <source>没有写入权限，图片没有保存</source>
        <translation>No permission to write; the picture was not saved</translation>
    </message>
    <message>
        <source>磁盘是只读的，图片没有保存</source>
        <translation>The disk is read-only; the picture was not saved</translation>
    </message>
    <message>
        <source>文件名太长，图片没有保存</source>
        <translation>The file name is too long; the picture was not saved</translation>
    </message>
    <message>
        <source>文件名无效，图片没有保存</source>
        <translation>The file name is not valid; the picture was not saved</translation>
    </message>
    <message>
        <source>写入磁盘时出错，图片没有保存</source>
        <translation>An error occurred while writing to the disk; the picture was not saved</translation>
    </message>
    <message>
        <source>无法创建文件，图片没有保存</source>
        <translation>Cannot create the file; the picture was not saved</translation>
    </message>
    <message>
        <source>写入文件失败，图片没有保存</source>
        <translation>Writing the file failed; the picture was not saved</translation>
    </message>
    <message>
        <source>裁剪区域的宽和高必须大于 0</source>
        <translation>The crop area&apos;s width and height must be greater than 0</translation>
    </message>
    <message>
        <source>裁剪区域的位置不能为负数</source>
        <translation>The crop area&apos;s position cannot be negative</translation>
    </message>
    <message>
        <source>裁剪区域（%1×%2，从 %3,%4 起）超出了图片（%5×%6 像素）</source>
        <translation>The crop area (%1×%2 from %3,%4) lies outside the picture (%5×%6 pixels)</translation>
    </message>
    <message>
        <source>文件名含有无法识别的字符（不是 UTF-8 编码），无法按这个名字打开文件；请把文件改名后再打开</source>
        <translation>The file name contains characters that cannot be read (not UTF-8), so the file cannot be opened by this name; rename the file and open it again</translation>
    </message>
    <message>
        <source>内存不足，图片没有保存</source>
        <translation>Not enough memory; the picture was not saved</translation>
    </message>
    <message>
        <source>文件超过了系统允许的最大文件大小，图片没有保存</source>
        <translation>The file would exceed the largest file size the system allows; the picture was not saved</translation>
    </message>
    <message>
        <source>文件正被占用，无法替换，图片没有保存</source>
        <translation>The file is in use and cannot be replaced; the picture was not saved</translation>
    </message>
    <message>
        <source>没有找到 JPEG 的帧头</source>
        <translation>the JPEG has no frame header</translation>
    </message>
    <message>
        <source>这是无损压缩的 JPEG</source>
        <translation>this is a lossless JPEG</translation>
    </message>
    <message>
        <source>这张 JPEG 用的是算术编码</source>
        <translation>this JPEG is arithmetic coded</translation>
    </message>
    <message>
        <source>这是每个样本 %1 位的 JPEG</source>
        <translation>this JPEG has %1 bits a sample</translation>
    </message>
    <message>
        <source>无法解码文字下的部分</source>
        <translation>the part under the caption cannot be decoded</translation>
    </message>
    <message>
        <source>内存不足，无法画上文字</source>
        <translation>not enough memory to draw the caption</translation>
    </message>
    <message>
        <source>黑白的 JPEG 放不下彩色的文字</source>
        <translation>a black-and-white JPEG cannot hold a caption in color</translation>
    </message>
    <message>
        <source>无法重新编码文字下的部分</source>
        <translation>the part under the caption cannot be encoded again</translation>
    </message>
    <message>
        <source>文字盖住了图片的一半以上</source>
        <translation>the caption covers more than half the picture</translation>
    </message>
    <message>
        <source>%1 字节</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>即使质量降到 %1，文件也有 %2，超过了限定的 %3</source>
        <translation>even at quality %1 the file takes %2, more than the %3 allowed</translation>
    </message>
    <message>
        <source>质量为 %1 的文件有 %2，超过了限定的 %3</source>
        <translation>at quality %1 the file takes %2, more than the %3 allowed</translation>
    </message>
    <message>
        <source>这是 CMYK 的 JPEG</source>
        <translation>this is a CMYK JPEG</translation>
    </message>
    <message>
        <source>这种颜色空间的 JPEG 不能只重新编码文字下的部分</source>
        <translation>a JPEG of this color space cannot have only the part under the caption encoded again</translation>
    </message>
    <message>
        <source>无法读取 JPEG 的文件头</source>
        <translation>the JPEG header cannot be read</translation>
    </message>
    <message>
        <source>图片太大</source>
        <translation>the picture is too large</translation>
    </message>
    <message>
        <source>这张 JPEG 的扫描层数太多</source>
        <translation>this JPEG has too many scans</translation>
    </message>
    <message>
        <source>无法读取这张 JPEG 的 DCT 系数</source>
        <translation>the DCT coefficients of this JPEG cannot be read</translation>
    </message>
    <message>
        <source>JPEG 数据不完整或已损坏</source>
        <translation>the JPEG data is incomplete or damaged</translation>
    </message>
    <message>
        <source>无法写出 JPEG</source>
        <translation>the JPEG cannot be written</translation>
    </message>
    <message>
        <source>内存不足，无法读取这么大的文件</source>
        <translation>Not enough memory to read such a large file</translation>
    </message>
    <message>
        <source>无法把图片编码为 JPEG</source>
        <translation>The picture cannot be encoded as a JPEG</translation>
    </message>
    <message>
        <source>图片不完整（文件被截断），无法打开</source>
        <translation>The picture is incomplete (the file is cut short) and cannot be opened</translation>
    </message>
    <message>
        <source>图片太大（%1 × %2 像素），WebP 图片每边最多 %3 像素</source>
        <translation>The picture is too large (%1 × %2 pixels): a WebP picture is at most %3 pixels on a side</translation>
    </message>
    <message>
        <source>没有图片可以保存</source>
        <translation>There is no picture to save</translation>
    </message>
    <message>
        <source>WebP 编码器无法启动</source>
        <translation>The WebP encoder could not start</translation>
    </message>
    <message>
        <source>WebP 编码失败</source>
        <translation>WebP encoding failed</translation>
    </message>
    <message>
        <source>图片文件太大，最多支持 %1 MB</source>
        <translation>The picture file is too large: at most %1 MB is supported</translation>
    </message>
    <message>
        <source>这是 %1 图片，本程序只能打开 %2 图片</source>
        <translation>This is a %1 picture; this program opens only %2 pictures</translation>
    </message>
    <message>
        <source>无法读取 HEIC 和 AVIF 图片：找不到 libheif 库</source>
        <translation>Cannot read HEIC and AVIF pictures: the libheif library is missing</translation>
    </message>
</context>
<context>
    <name>PictureFiles</name>
    <message>
        <source>未命名</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>%1-头像.%2</source>
        <translation>%1-avatar.%2</translation>
    </message>
</context>
<context>
    <name>PictureFormats</name>
    <message>
        <source>JPEG 图片</source>
        <translation>JPEG pictures</translation>
    </message>
    <message>
        <source>位图文件</source>
        <translation>Bitmaps</translation>
    </message>
    <message>
        <source>PNG 图片</source>
        <translation>PNG pictures</translation>
    </message>
    <message>
        <source>GIF 图片</source>
        <translation>GIF pictures</translation>
    </message>
    <message>
        <source>WebP 图片</source>
        <translation>WebP pictures</translation>
    </message>
    <message>
        <source>HEIC 图片</source>
        <translation>HEIC pictures</translation>
    </message>
    <message>
        <source>AVIF 图片</source>
        <translation>AVIF pictures</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 和 %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>%1 或 %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>所有图片</source>
        <translation>All pictures</translation>
    </message>
</context>
<context>
    <name>QtDialogProvider</name>
    <message>
        <source>打开图片</source>
        <translation>Open Picture</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Choose Color</translation>
    </message>
    <message>
        <source>选择字体</source>
        <translation>Choose Font</translation>
    </message>
</context>
<context>
    <name>SiteDetails</name>
    <message>
        <source>MorvaneV1.0

技术支持:%1

头像大全：%2

签名和网名大全：%3
</source>
        <translation>MorvaneV1.0

Support: %1

Avatars: %2

Nicknames: %3
</translation>
    </message>
</context>
<context>
    <name>SizeSlider</name>
    <message>
        <source>%1 磅</source>
        <translation>%1 pt</translation>
    </message>
</context>
<context>
    <name>UnsavedWorkGuard</name>
    <message>
        <source>图片已修改，要先保存吗？</source>
        <translation>The picture has changed. Save it first?</translation>
    </message>
    <message>
        <source>图片已修改，关闭前要保存吗？</source>
        <translation>The picture has changed. Save it before closing?</translation>
    </message>
</context>
</TS>
