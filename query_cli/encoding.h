#pragma once

#include <optional>
#include <string_view>

namespace velorin::cli {

// The ways bytes can spell the text: what --encoding names.
enum class Encoding { Utf8, Gbk, Gb18030 };

// The names -e takes, each encoding's own name first: their users write any of them, in either
// case and with or without '-' and '_'. GB2312 (EUC-CN) is a part of GBK: its text reads the
// same.
struct EncodingName {
  std::u16string_view name;
  Encoding encoding;
};
inline constexpr EncodingName kEncodingNames[] = {
    {u"utf-8", Encoding::Utf8},    {u"utf8", Encoding::Utf8},  {u"gbk", Encoding::Gbk},
    {u"cp936", Encoding::Gbk},     {u"936", Encoding::Gbk},    {u"windows-936", Encoding::Gbk},
    {u"gb2312", Encoding::Gbk},    {u"euc-cn", Encoding::Gbk}, {u"gb18030", Encoding::Gb18030},
    {u"54936", Encoding::Gb18030},
};

// The encoding of one of kEncodingNames; nothing for a name of none of them.
std::optional<Encoding> encodingNamed(std::u16string_view name) noexcept;
// "UTF-8", "GBK", "GB18030": for messages.
std::u16string_view nameOf(Encoding encoding) noexcept;

// What the platform's users have when they name none: on Linux the locale's character set
// (anything but GBK and GB18030 reads as UTF-8); on Windows the console's code page, input or
// output as `input` says, for a pipe or a file.
Encoding defaultEncoding(bool input) noexcept;

// Where lines end in text this program writes as bytes: CR LF on Windows, as Notepad and
// `type` expect, LF elsewhere.
#ifdef _WIN32
inline constexpr std::u16string_view kLineEnd = u"\r\n";
#else
inline constexpr std::u16string_view kLineEnd = u"\n";
#endif

}  // namespace velorin::cli
