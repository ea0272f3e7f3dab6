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
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>用法：morvane [选项] [图片]
Morvane 头像加字：在头像图片上加上文字。

选项：
  -h, --help     显示这段帮助并退出
  -v, --version  显示版本号并退出

参数：
  图片           启动后打开的图片（JPEG、BMP、PNG 或 GIF）
</source>
        <translation>Usage: morvane [options] [picture]
Morvane puts a caption on an avatar picture.

Options:
  -h, --help     show this help and exit
  -v, --version  show the version and exit

Arguments:
  picture        a picture to open at start-up (JPEG, BMP, PNG or GIF)
</translation>
    </message>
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
</context>
<context>
    <name>Compose</name>
    <message>
        <source>正在处理 %1/%2</source>
        <translation>Processing %1/%2</translation>
    </message>
    <message>
        <source>警告：%1：%2
</source>
        <translation>Warning: %1: %2
</translation>
    </message>
    <message>
        <source>失败：%1：%2
</source>
        <translation>Failed: %1: %2
</translation>
    </message>
    <message>
        <source>已完成 %1 个，失败 %2 个
</source>
        <translation>%1 written, %2 failed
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
        <source>--at 的位置无效：“%1”，应为两个非负整数，如 120,80</source>
        <translation>invalid position for --at: “%1”; expected two non-negative integers, such as 120,80</translation>
    </message>
    <message>
        <source>--size 的字号无效：“%1”，应为正数</source>
        <translation>invalid size for --size: “%1”; expected a positive number</translation>
    </message>
    <message>
        <source>%1 的颜色无效：“%2”，应为 #rrggbb 或颜色名</source>
        <translation>invalid color for %1: “%2”; expected #rrggbb or a color name</translation>
    </message>
    <message>
        <source>--format 的格式无效：“%1”，应为 jpg、png 或 bmp</source>
        <translation>invalid format for --format: “%1”; expected jpg, png or bmp</translation>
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
        <source>请用 -o 指定输出文件，或用 --out-dir 指定输出文件夹</source>
        <translation>give an output file with -o or an output folder with --out-dir</translation>
    </message>
    <message>
        <source>-o 只能用于一张输入图片（现有 %1 张），多张请用 --out-dir</source>
        <translation>-o takes one input picture only (%1 given); use --out-dir for several</translation>
    </message>
    <message>
        <source>--format 只能与 --out-dir 一起使用；-o 的格式由文件扩展名决定</source>
        <translation>--format works only with --out-dir; with -o the file name&apos;s extension sets the format</translation>
    </message>
    <message>
        <source>缺少 --text（要写在图片上的文字）</source>
        <translation>missing --text (the text to write on the picture)</translation>
    </message>
    <message>
        <source>用法：morvane compose --text 文字 [选项] -o 输出文件 输入图片
      morvane compose --text 文字 [选项] --out-dir 输出文件夹 输入图片...

和窗口一样在头像上写字，不需要显示器。

  --text 文字        要写的文字（必需）
  --at X,Y           文字左上角在图片上的像素位置（默认 0,0）
  --size 字号        字号，单位为磅（默认 20）
  --font 字体        字体名（默认 微软雅黑）
  --bold --italic --underline --strikeout   粗体、斜体、下划线、删除线
  --color 颜色       字体颜色，#rrggbb 或颜色名（默认 white）
  --shadow 颜色      阴影（文字底色）颜色（默认 blue）
  --gray             写字后转为黑白
  -o 文件            输出文件，只用于一张输入图片；格式由扩展名决定
                     （.jpg/.jpeg、.png，其他为 .bmp）
  --out-dir 文件夹   输出文件夹，每张输出与输入同名
  --format 格式      与 --out-dir 一起使用：输出扩展名 jpg、png 或 bmp
  -h, --help         显示本说明

退出状态：0 全部写出；1 有图片失败；2 参数错误。
</source>
        <translation>Usage: morvane compose --text TEXT [options] -o OUTPUT INPUT
       morvane compose --text TEXT [options] --out-dir FOLDER INPUT...

Writes a caption on pictures as the window does, without a display.

  --text TEXT        the text to write (required)
  --at X,Y           the text&apos;s top-left corner in picture pixels (default 0,0)
  --size POINTS      font size in points (default 20)
  --font FAMILY      font family (default 微软雅黑, Microsoft YaHei)
  --bold --italic --underline --strikeout   font style
  --color COLOR      text color, #rrggbb or a color name (default white)
  --shadow COLOR     color of the box behind the text (default blue)
  --gray             turn the result black-and-white
  -o FILE            output file, for one input picture; its extension sets
                     the format (.jpg/.jpeg, .png, anything else .bmp)
  --out-dir FOLDER   output folder; each output keeps its input&apos;s name
  --format FORMAT    with --out-dir: output extension jpg, png or bmp
  -h, --help         show this help

Exit status: 0 every file written; 1 some pictures failed; 2 bad arguments.
</translation>
    </message>
    <message>
        <source>输出 %1 会覆盖输入图片，已跳过</source>
        <translation>output %1 would overwrite an input picture; skipped</translation>
    </message>
    <message>
        <source>输出 %1 与 %2 的输出同名，已跳过</source>
        <translation>output %1 has the same name as the output of %2; skipped</translation>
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
    <name>FileCommands</name>
    <message>
        <source>JPEG 图片|*.jpg;*.jpeg|位图文件|*.bmp|PNG 图片|*.png|GIF 图片|*.gif</source>
        <translation>JPEG pictures|*.jpg;*.jpeg|Bitmaps|*.bmp|PNG pictures|*.png|GIF pictures|*.gif</translation>
    </message>
    <message>
        <source>JPEG 图片|*.jpg;*.jpeg|位图文件|*.bmp|PNG 图片|*.png</source>
        <translation>JPEG pictures|*.jpg;*.jpeg|Bitmaps|*.bmp|PNG pictures|*.png</translation>
    </message>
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
        <source>图片已修改，关闭前要保存吗？</source>
        <translation>The picture has changed. Save it before closing?</translation>
    </message>
    <message>
        <source>点击放置文字 · Ctrl+C 复制图片 · Ctrl+V 粘贴图片</source>
        <translation>Click to place the caption · Ctrl+C copies the picture · Ctrl+V pastes a picture</translation>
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
        <source>这是 %1 图片，本程序只能打开 JPEG、BMP、PNG 和 GIF 图片</source>
        <translation>This is a %1 picture; this program opens only JPEG, BMP, PNG and GIF pictures</translation>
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
</TS>
