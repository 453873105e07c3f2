/*
 * Turns the portable layout's rectangles and text box font into Qt's QRect and QFont.
 */
#include "window/qt/placement.h"

#include <QString>
#include <QStringList>

namespace velorin::qt {

// The four values are converted one by one, so the right edge is the converted left plus the
// converted width, not a conversion of their sum.
QRect placeOf(const ControlLayout& control, double dotsPerInch) {
  return QRect(twipsToPixels(control.left, dotsPerInch), twipsToPixels(control.top, dotsPerInch),
               twipsToPixels(control.width, dotsPerInch),
               twipsToPixels(control.height, dotsPerInch));
}

QFont textBoxFont() {
  QFont font;
  font.setFamilies(
      QStringList{QString::fromStdU16String(std::u16string(kTextBoxFont.family)),
                  QString::fromStdU16String(std::u16string(kTextBoxFont.fallbackFamily))});
  // The hint matters only where neither family is installed.
  font.setStyleHint(QFont::Serif);
  font.setPointSize(kTextBoxFont.pointSize);
  font.setWeight(static_cast<QFont::Weight>(kTextBoxFont.weight));
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

}  // namespace velorin::qt
