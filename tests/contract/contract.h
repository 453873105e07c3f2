#pragma once

// The contract every box keeps on every front end: a table of cases, each a box, its text at
// the start, steps by key, mouse, menu and program, and what must come of them. The model
// plays it alone; the Qt widgets and the Win32 windows play the same rows, so that a
// behaviour that drifts on one of them fails here.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "window/box/commands.h"
#include "window/box/edit_rules.h"
#include "window/box/keys.h"

namespace velorin::contract {

enum class Which { Text1, Text2 };

// Where the pointer goes, named by the text so that every front end finds it in its own font.
struct At {
  enum class Part {
    Before,      // just inside the left edge of the character at `offset`: the caret goes before it
    On,          // the middle of the character at `offset`
    RightOfRow,  // right of the end of the row that holds `offset`
  };
  std::size_t offset;
  Part part = Part::Before;
};

struct Press {
  box::Key key;
  box::Modifiers modifiers{};
};
// Typed by the keyboard, a character at a time.
struct Type {
  std::u16string_view text;
};
struct Click {
  At at;
  int count = 1;  // 2: a double click, 3: a triple click
  bool shift = false;
};
// The button pressed at `from`, moved to `to`, released; pressed `clicks` times in a row
// at `from` (2: a double click, 3: a triple click), the last press held for the drag.
struct Drag {
  At from;
  At to;
  int clicks = 1;
};
// Text2 holding `log` with [start, start + length) selected, and that selection dragged by the
// pointer and let go in the row's box at `to`, through the platform's own drag and drop.
struct DragFromText2 {
  std::u16string_view log;
  std::size_t start;
  std::size_t length;
  At to;
};
// The context menu opened at the caret and this entry chosen.
struct Menu {
  box::Command command;
};
// The context menu opened at the caret shows this entry greyed out, and is closed unused.
struct MenuGreyed {
  box::Command command;
};
// Text2 made as wide as this many ideographs and a half and this many rows high, as a
// maximised window makes it.
struct Resize {
  std::size_t columns;
  std::size_t rows;
};
// Text2's view moved by so many rows, as the wheel or the scroll bar would.
struct Scroll {
  long rows;
};
// The program sets the selection, as the focus handlers do.
struct ProgramSelects {
  std::size_t start;
  std::size_t length;
};
// An edit box's EM_SETSEL, or what the front end offers in its place.
struct SelectByMessage {
  long start;
  long end;
};
// An input method's composition in Text1, not yet committed.
struct Compose {
  std::u16string_view preedit;
};
// The focus leaves for the other box by a click there.
struct ClickOtherBox {};
// Tab, and Enter, as the window's keyboard handling takes them.
struct Tab {};
struct Enter {};

// A message another program sends the box, in the portable layer's terms (edit_rules.h),
// and what it must answer. `ime`: a Character comes as WM_IME_CHAR rather than WM_CHAR.
struct Send {
  box::Message message;
  long first = 0;
  long second = 0;
  std::u16string_view text = {};
  std::size_t count = 0;
  std::optional<long> answer = std::nullopt;
  std::optional<std::u16string_view> answerText = std::nullopt;
  bool ime = false;
  // EM_GETSEL's ends, as it writes them where its parameters point.
  std::optional<std::pair<std::size_t, std::size_t>> answerEnds = std::nullopt;
};

using Step =
    std::variant<Press, Type, Click, Drag, Menu, Scroll, ProgramSelects, SelectByMessage, Compose,
                 ClickOtherBox, Tab, Enter, MenuGreyed, Resize, Send, DragFromText2>;

// What the box tells its parent after the start: a change of its text (an edit box's
// EN_CHANGE, after its EN_UPDATE), text cut short by the limit (EN_MAXTEXT), a scroll by the
// bar or the wheel (EN_VSCROLL).
enum class Notice { Change, LimitReached, Scrolled };

// Steps only a whole window can play: the model skips a case that has one.
bool needsWindow(const Step& step);

struct Expect {
  std::u16string_view text;
  std::size_t anchor;
  std::size_t caret;
  std::optional<std::u16string_view> clipboard = std::nullopt;
  std::optional<std::size_t> caretRow = std::nullopt;  // Text2: the row the caret is drawn in
  std::optional<std::size_t> firstVisibleRow = std::nullopt;
  std::optional<bool> readOnly = std::nullopt;
  std::optional<std::vector<Notice>> notices = std::nullopt;
};

struct Case {
  const char* name;
  Which box;
  // Set by the program before the steps; the caret goes where the box puts it then (Text1 at
  // the end, Text2 at the start).
  std::u16string_view text;
  std::vector<Step> steps;
  Expect expect;
  std::optional<std::u16string_view> clipboard = std::nullopt;  // on the clipboard at the start
  // Text2: as wide as this many ideographs and a half, and this many rows high (0: as it is).
  std::size_t columns = 0;
  std::size_t rows = 0;
  std::optional<box::Platform> only = std::nullopt;  // a habit of one platform
  // A row of a program's messages is sent from another process too, as other programs send
  // them, unless this says why it cannot be: what the system does not carry between processes.
  const char* staysInProcess = nullptr;
};

std::span<const Case> cases();

// The rows whose steps are a program's messages, joined into cases().
std::vector<Case> messageRows();
// The rows of the pointer, drags and the view, kept in a group of their own.
std::vector<Case> pointerCases();

}  // namespace velorin::contract
