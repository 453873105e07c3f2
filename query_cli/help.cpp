/*
 * Holds the fixed texts the program prints about itself and puts together the version text. The
 * help and the hint are compile-time UTF-16 constants handed out as views, while the version text
 * is built anew on each call from the program name and the project's version macros. Each text
 * ends in its own line feed, so a caller can write it as it is.
 */
#include "query_cli/help.h"

#include "velorin/version.h"

namespace velorin::cli {

namespace {

// One line with both languages, the English in parentheses as in the error messages. Its line feed
// also ends the usage error message, which adds none after it.
constexpr std::u16string_view kUsageHint =
    u"请用“velorin-query --help”查看说明。(Try 'velorin-query --help' for more information.)\n";

// One literal made of adjacent pieces, so a line without its \n would run into the next. The
// Chinese half and the English half describe the same options, columns and exit statuses: a change
// to one belongs in the other too. The sample codes are all of one character and must agree: zone
// 54 and position 48 are 0x36 and 0x30, adding 0x20 to each gives 5650, and a further 0x80 gives
// D6D0. Full-width characters take two columns on a terminal, so the Chinese descriptions line up
// by width, not by number of characters.
constexpr std::u16string_view kHelp =
    u"用法：velorin-query [选项] [文字…]\n"
    u"      velorin-query [选项] -f 文件…\n"
    u"      velorin-query --reverse [选项] [代码…]\n"
    u"\n"
    u"为文字中每个代码页 936（GBK）双字节字符列出其 GB2312-80 区位码，每行与\n"
    u"Velorin 窗口“查询结果”中的一行相同，例如“中:5448 国:2590 ”。字母、数字和\n"
    u"空格没有区位码，不列出。命令行上的文字合为一次查询；没有文字或只有“-”时\n"
    u"读取标准输入，每个输入行输出一行，占用的内存与输入大小无关。\n"
    u"\n"
    u"  --format[=列,…]  改为输出表格：每个字符一行，以制表符分隔，第一行为表头。\n"
    u"                   列：char（字符）、unicode（码位，U+4E2D）、\n"
    u"                   quwei（区位码，5448）、\n"
    u"                   gb（国标码，区号、位号各加 0x20，5650）、\n"
    u"                   cp936（机内码，即代码页 936 的两个字节，D6D0）；\n"
    u"                   不写列时五列全有。GBK 扩展区的字符没有国标码。\n"
    u"  --all            表格中也列出没有区位码的字符，其代码栏留空。\n"
    u"  --reverse        由代码查字符：读入以空白分隔的代码，输出对应的字符。\n"
    u"  --from 形式      --reverse 读入的代码形式：quwei（区位码，如 5448，\n"
    u"                   扩展区如 0-310-96，缺省）、gb（国标码，如 5650）、\n"
    u"                   cp936（机内码，如 D6D0）。\n"
    u"  -f, --file 文件  读取文件，每行输出一行；可给出多个，“-”为标准输入。\n"
    u"  -e, --encoding 编码\n"
    u"                   输入和输出的编码：utf-8、gbk（代码页 936）或 gb18030。\n"
    u"                   缺省时随系统：Linux 按区域设置的字符集，Windows 的管道\n"
    u"                   和文件按控制台代码页；输入以 UTF-8 字节顺序标记开头时\n"
    u"                   按 UTF-8 读取。\n"
    u"  -h, --help       显示本说明。\n"
    u"  --version        显示版本号。\n"
    u"  --               其后的参数都是文字。\n"
    u"\n"
    u"长选项可以缩写，只要不与其他选项混淆（如 --rev、--enc=gbk）。\n"
    u"\n"
    u"退出状态：0 成功；1 读写失败或文件无法读取；\n"
    u"2 命令行有误、输入不符合其编码或代码不存在。\n"
    u"\n"
    u"Usage: velorin-query [OPTION...] [TEXT...]\n"
    u"       velorin-query [OPTION...] -f FILE...\n"
    u"       velorin-query --reverse [OPTION...] [CODE...]\n"
    u"\n"
    u"For every double-byte character of code page 936 (GBK) in TEXT, print its\n"
    u"GB2312-80 zone-position code (区位码) exactly as the Velorin window lists it:\n"
    u"\"中:5448 国:2590 \". Letters, digits and spaces have no code and are passed\n"
    u"over. The text on the command line is one query; without text, or with \"-\"\n"
    u"alone, standard input is read and each input line gives one output line, in\n"
    u"constant memory whatever the size of the input.\n"
    u"\n"
    u"  --format[=COLUMNS]   print a table instead: one character a row,\n"
    u"                       tab-separated, with a header. COLUMNS, comma-separated:\n"
    u"                       char, unicode (U+4E2D), quwei (zone-position code,\n"
    u"                       5448), gb (国标码: zone and position each + 0x20,\n"
    u"                       5650), cp936 (机内码: the two code page 936 bytes,\n"
    u"                       D6D0); all five when none are named. GBK extension\n"
    u"                       characters have no gb.\n"
    u"  --all                list characters without a code too, with empty code\n"
    u"                       cells.\n"
    u"  --reverse            from codes to characters: read codes separated by\n"
    u"                       white space and print their characters.\n"
    u"  --from FORM          what --reverse reads: quwei (5448, or 0-310-96 for the\n"
    u"                       extension; the default), gb (5650) or cp936 (D6D0).\n"
    u"  -f, --file FILE      read FILE, one output line for each of its lines;\n"
    u"                       repeatable, \"-\" is standard input.\n"
    u"  -e, --encoding NAME  the encoding of input and output: utf-8, gbk (code page\n"
    u"                       936) or gb18030. By default the platform's: the locale's\n"
    u"                       character set on Linux, the console's code page for a\n"
    u"                       pipe or a file on Windows; input that starts with a\n"
    u"                       UTF-8 byte order mark is read as UTF-8.\n"
    u"  -h, --help           print this help.\n"
    u"  --version            print the version.\n"
    u"  --                   every argument after this is text.\n"
    u"\n"
    u"Long options may be shortened to any prefix that names no other one (--rev,\n"
    u"--enc=gbk).\n"
    u"\n"
    u"Exit status: 0 success; 1 reading or writing failed, or a file could not be\n"
    u"read; 2 a wrong command line, input that is not valid in its encoding, or a\n"
    u"code that does not exist.\n";

}  // namespace

// The view is of a constant, so it stays valid for the whole run and nothing is allocated.
std::u16string_view helpText() noexcept {
  return kHelp;
}

// A view of a constant, which a message may copy from at any time.
std::u16string_view usageHint() noexcept {
  return kUsageHint;
}

std::u16string versionText() {
  std::u16string text(kProgramName);
  text += u' ';
  // The version is a narrow string and is widened char by char, which is right for ASCII only:
  // "1.0.1" becomes five units. Anything beyond ASCII would need real decoding.
  for (const char c : std::string_view(VELORIN_VERSION_STRING)) text += static_cast<char16_t>(c);
  text += u'\n';
  // Already UTF-16, so it is appended whole and may hold characters outside ASCII.
  text += VELORIN_COPYRIGHT_UTF16;
  text += u'\n';
  return text;
}

}  // namespace velorin::cli
