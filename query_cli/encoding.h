#pragma once

#include <optional>
#include <string_view>

namespace velorin::cli {

// The ways bytes can spell the text: what --encoding names.
enum class Encoding { Utf8, Gbk, Gb18030 };

// "utf-8", "gbk", "gb18030", and the other names their users write (utf8, cp936, 936, ...),
// in either case; nothing for a name of none of them.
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
