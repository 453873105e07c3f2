#pragma once

#include <array>
#include <cmath>
#include <string_view>

namespace velorin {

// The window is laid out in twips, 1/1440 inch: 15 to a pixel at 96 dots per inch.
inline constexpr int kTwipsPerInch = 1440;

// Rounded to the nearest pixel so that neighbouring controls keep their gaps at every dpi.
inline int twipsToPixels(int twips, double dotsPerInch) {
  return static_cast<int>(std::lround(twips * dotsPerInch / kTwipsPerInch));
}

enum class ControlKind { Frame, InputBox, ResultsBox, Button };

// How a button answers the keyboard beyond its access key.
enum class ButtonRole { None, Default, Cancel };

struct ControlLayout {
  std::string_view name;  // also the object name the tests find the control by
  ControlKind kind;
  std::string_view parent;  // empty: the window's client area
  std::u16string_view caption;
  int left, top, width, height;  // twips, from the parent's top-left corner
  int tabIndex;                  // -1: takes no focus
  std::u16string_view tooltip;
  ButtonRole role;
};

struct FontLayout {
  std::u16string_view family;          // as the platform knows it
  std::u16string_view fallbackFamily;  // a Song-style CJK face where the first is missing
  int pointSize;
  int weight;   // 400 normal
  int charset;  // 134: GB2312
};

inline constexpr std::u16string_view kForm1Caption = u"Velorin";
inline constexpr int kForm1ClientWidth = 7560;
inline constexpr int kForm1ClientHeight = 4680;

// The font of the two text boxes; every other control has the platform's default font.
inline constexpr FontLayout kTextBoxFont{u"SimSun", u"Noto Serif CJK SC", 12, 400, 134};

// Listed by tab index, so walking the table is walking the tab order; the frames come last.
inline constexpr std::array<ControlLayout, 8> kForm1Controls{{
    {"Text1", ControlKind::InputBox, "", u"", 220, 440, 7125, 360, 0,
     u"输入欲查询区位码的汉字, 可以连续输入多个", ButtonRole::None},
    {"Text2", ControlKind::ResultsBox, "Frame2", u"", 110, 240, 7125, 2655, 1,
     u"显示查询结果, 最后查询的结果显示在最上面", ButtonRole::None},
    {"Command1", ControlKind::Button, "", u"开始(&S)", 600, 4230, 1500, 350, 2, u"开始查询",
     ButtonRole::Default},
    {"Command3", ControlKind::Button, "", u"清除结果(&C)", 2235, 4230, 1500, 350, 3,
     u"清除查询结果", ButtonRole::None},
    {"Command4", ControlKind::Button, "", u"说明(&A)...", 3885, 4230, 1500, 350, 4, u"",
     ButtonRole::None},
    {"Command2", ControlKind::Button, "", u"退出(&X)", 5520, 4230, 1500, 350, 5, u"退出查询",
     ButtonRole::Cancel},
    {"Frame1", ControlKind::Frame, "", u"请输入要查询区位码的汉字", 115, 120, 7335, 855, 6, u"",
     ButtonRole::None},
    {"Frame2", ControlKind::Frame, "", u"查询结果", 115, 1080, 7335, 3015, 7, u"",
     ButtonRole::None},
}};

// The control of that name, looked up while compiling.
consteval const ControlLayout& layoutOf(std::string_view name) {
  for (const ControlLayout& control : kForm1Controls) {
    if (control.name == name) return control;
  }
  throw "unknown control";  // a misspelt name fails to compile
}

}  // namespace velorin
