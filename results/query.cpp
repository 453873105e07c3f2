/*
 * Carries one query from the input box to the results box, the running totals and the caption,
 * working only through WindowOps. Blank input ends early with a message, leaving totals and
 * caption as they were.
 */
#include "results/query.h"

#include "conversion/decimal_text.h"
#include "results/result_line.h"
#include "results/trim.h"

namespace velorin {

void query(WindowOps& window, Totals& totals) {
  const std::u16string input = window.text(TextBox::Text1);
  const std::u16string_view trimmed = trimSpaces(input);
  if (trimmed.empty()) {
    window.msgBox(kEmptyInputMessage, kMbIconInformation, std::nullopt);
    window.setSelection(TextBox::Text1, 0, input.size());
    window.setFocus(TextBox::Text1);
    return;
  }

  const ResultLine line = makeResultLine(trimmed);
  totals.lngCharCount = saturatingAdd(totals.lngCharCount, line.entries);
  // Text without any entry adds no line and no query, yet the steps below still run, setting the
  // last length to 0.
  if (!line.text.empty()) {
    window.prependText(TextBox::Text2, line.text);
    totals.lngQueryCount = saturatingAdd(totals.lngQueryCount, 1);
  }
  window.setCaption(captionText(totals));
  // The new line sits at the top, so 0 to its length, CR LF included, selects just it.
  window.setSelection(TextBox::Text2, 0, line.text.size());
  totals.lngLastLen = line.text.size();
  window.setSelection(TextBox::Text1, 0, input.size());
  window.setFocus(TextBox::Text1);
}

void clear(WindowOps& window) {
  window.setText(TextBox::Text2, u"");
  window.setFocus(TextBox::Text1);
}

void resetAtLoad(Totals& totals) {
  totals.lngQueryCount = 0;
  totals.lngCharCount = 0;
}

std::u16string captionText(const Totals& totals) {
  return u"Velorin - " + decimalText(totals.lngQueryCount) + u"次, " +
         decimalText(totals.lngCharCount) + u"个汉字";
}

}  // namespace velorin
