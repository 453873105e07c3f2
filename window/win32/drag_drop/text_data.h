#pragma once

#include <ole2.h>
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace velorin::win32 {

// Text dragged out of a box, as OLE hands it to whatever takes the drop: CF_UNICODETEXT, and
// CF_TEXT in the ANSI code page, as the clipboard would synthesise it for older programs.
// Made with a count of one, which the caller releases.
IDataObject* makeTextData(std::u16string_view text);

// What a drop offers as text: CF_UNICODETEXT, else CF_TEXT; nothing when it holds neither.
bool offersText(IDataObject* data);
std::optional<std::u16string> textOf(IDataObject* data);

}  // namespace velorin::win32
