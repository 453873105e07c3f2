#include "window/announcement.h"

namespace velorin {

std::u16string queryAnnouncement(std::u16string_view caption, std::u16string_view newLine) {
  std::u16string said(caption);
  // Each entry ends in a space; the line in a space and CR LF.
  std::size_t entries = 0;
  std::size_t end = 0;
  for (std::size_t i = 0; i < newLine.size() && entries < kAnnouncedEntries; ++i) {
    if (newLine[i] != u' ') continue;
    ++entries;
    end = i;
  }
  if (entries == 0) return said;
  said += u"。";
  said += newLine.substr(0, end);
  const std::u16string_view rest = newLine.substr(end + 1);
  if (!rest.empty() && rest != u"\r\n") said += u" …";
  return said;
}

}  // namespace velorin
