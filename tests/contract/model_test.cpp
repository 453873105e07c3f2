// The contract's rows played against the boxes' portable models, with a stand-in font and a
// host that keeps the clipboard in memory, once for each platform a row holds on.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "contract.h"
#include "tests/support/fixed_advances.h"
#include "tests/support/show_text.h"
#include "window/box/edit_rules.h"
#include "window/box/input_box.h"
#include "window/box/results_box.h"

namespace velorin::contract {
namespace {

using testing::kRowHeight;
using testing::kWide;
using testing::show;

// Stands in for the platform: the box under test calls these methods as it works. A step sets
// wanted and wantGreyed before it opens the menu, and the test reads clipboard and notices once
// the steps are played.
class MemoryHost : public box::Host {
 public:
  explicit MemoryHost(box::Platform platform) : platform_(platform) {}

  box::Platform platform() const override { return platform_; }
  void setClipboard(std::u16string_view text) override { clipboard = std::u16string(text); }
  std::optional<std::u16string> clipboardText() const override { return clipboard; }
  // The menu as a person uses it: only an enabled entry can be chosen.
  std::optional<box::Command> chooseFromMenu(std::span<const box::MenuEntry> entries,
                                             box::Point) override {
    // With wantGreyed set, the first entry with the command decides: it must be disabled, and
    // nothing is chosen. Otherwise a disabled entry is passed over. A command that is not in the
    // menu at all falls out of the loop and fails in both modes.
    for (const box::MenuEntry& e : entries) {
      if (e.command != wanted) continue;
      if (wantGreyed) {
        EXPECT_FALSE(e.enabled) << "menu entry " << static_cast<int>(wanted) << " is enabled";
        return std::nullopt;
      }
      if (e.enabled) return e.command;
    }
    ADD_FAILURE() << "menu entry " << static_cast<int>(wanted) << " is not there or greyed out";
    return std::nullopt;
  }

  // Only the kind of notice is kept, not the place or the text, so a row compares how many notices
  // came and in what order.
  void textChanged(std::size_t, std::u16string_view, std::u16string_view) override {
    notices.push_back(contract::Notice::Change);
  }
  void textReplaced(std::size_t, std::size_t, std::size_t) override {
    notices.push_back(contract::Notice::Change);
  }
  void textSetUntold(std::size_t, std::size_t) override {}  // the parent hears nothing
  void notice(box::Host::Notice told) override {
    switch (told) {
      case box::Host::Notice::LimitReached:
        notices.push_back(contract::Notice::LimitReached);
        break;
      case box::Host::Notice::Scrolled:
        notices.push_back(contract::Notice::Scrolled);
        break;
      case box::Host::Notice::ReadOnlyChanged:
        break;  // screen readers hear of it; an edit box's parent does not
    }
  }

  // No value means nothing on the clipboard, which differs from an empty text.
  std::optional<std::u16string> clipboard;
  box::Command wanted = box::Command::Copy;
  std::vector<contract::Notice> notices;
  bool wantGreyed = false;

 private:
  box::Platform platform_;
};

// The row is held by pointer, so the table that cases() gives must outlive the tests.
struct Run {
  const Case* row;
  box::Platform platform;
};

// The suffix keeps the names apart when one row runs on both platforms, since a suite's test names
// must be unique.
std::string nameOf(const ::testing::TestParamInfo<Run>& info) {
  return std::string(info.param.row->name) +
         (info.param.platform == box::Platform::Windows ? "_Windows" : "_Linux");
}

// A row without `only` gives two runs, one for each platform; a row with it gives one.
std::vector<Run> runs() {
  std::vector<Run> all;
  for (const Case& c : cases()) {
    for (box::Platform p : {box::Platform::Windows, box::Platform::Linux})
      if (!c.only || *c.only == p) all.push_back({&c, p});
  }
  return all;
}

class ContractTest : public ::testing::TestWithParam<Run> {
 protected:
  ContractTest() : host(GetParam().platform) {
    const Case& c = *GetParam().row;
    // The text comes last, when font, size and host are in place. Any notices it causes are
    // dropped by the test before the first step.
    host.clipboard = c.clipboard ? std::optional<std::u16string>(*c.clipboard) : std::nullopt;
    input.setFont(testing::fixedAdvances());
    input.setViewportWidth(400);
    results.setFont(testing::fixedAdvances(), kRowHeight);
    resize(c.columns, c.rows);
    box().setHost(&host);
    if (c.box == Which::Text1) {
      input.setText(c.text);
    } else {
      results.setText(c.text);
    }
  }

  void resize(std::size_t columns, std::size_t rows) {
    // The half column leaves slack: ten columns make a view 10.5 * kWide wide, which holds ten
    // wide characters and not an eleventh. Zero stands for the default, 400 wide or 100 high.
    results.setViewport(columns ? (static_cast<double>(columns) + 0.5) * kWide : 400,
                        rows ? static_cast<double>(rows * kRowHeight) : 100);
  }

  box::Editor& box() {
    // The cast gives both arms of the conditional a common type; without it two different box
    // classes would not convert to one reference.
    return GetParam().row->box == Which::Text1 ? static_cast<box::Editor&>(input) : results;
  }

  box::Point pointAt(At at) {
    if (GetParam().row->box == Which::Text1) {
      // An offset without a position gives x = -1 here and no failure, unlike Text2 below.
      const double x = input.xOf(at.offset).value_or(-1);
      switch (at.part) {
        case At::Part::Before:
          return {x + 1, 1};
        case At::Part::On:
          return {x + input.advanceAt(at.offset) / 2, 1};
        case At::Part::RightOfRow:
          return {input.viewportWidth() - 1, 1};
      }
    }
    const auto found = results.characterBox(at.offset);
    EXPECT_TRUE(found) << "offset " << at.offset << " is out of sight";
    // A missing character has already failed the test above; the empty box only lets the step go
    // on without reading an absent value.
    const box::ResultsBox::Box b = found.value_or(box::ResultsBox::Box{});
    const double y = b.y + b.height / 2;
    switch (at.part) {
      case At::Part::Before:
        return {b.x + 1, y};
      case At::Part::On:
        return {b.x + b.width / 2, y};
      case At::Part::RightOfRow:
        return {results.viewportWidth() - 1, y};
    }
    return {};
  }

  void play(const Step& step) {
    const Which which = GetParam().row->box;
    if (const auto* p = std::get_if<Press>(&step)) {
      // pressKey must return true, so a key that the box does not take fails the row even if the
      // text comes out right.
      EXPECT_TRUE(box().pressKey(p->key, p->modifiers)) << "key " << static_cast<int>(p->key);
    } else if (const auto* t = std::get_if<Type>(&step)) {
      // One UTF-16 unit for each insert, so a character outside the basic plane would arrive as
      // two.
      for (std::size_t i = 0; i < t->text.size(); ++i) input.insert(t->text.substr(i, 1));
    } else if (const auto* c = std::get_if<Click>(&step)) {
      const box::Point point = pointAt(c->at);
      for (int i = 0; i < c->count; ++i) {
        // Presses of one click step are 10 apart at the same point, so a count of 2 that starts at
        // 100000 presses at 100010 and 100020 and can be taken for a double click.
        box().pointerPressed(point, c->shift, time += 10);
        box().pointerReleased();
      }
      time += 1000;  // the next click starts a click of its own
    } else if (const auto* d = std::get_if<Drag>(&step)) {
      // Both points are worked out before the first press, so nothing that the presses select or
      // scroll can shift the target.
      const box::Point from = pointAt(d->from);
      const box::Point to = pointAt(d->to);
      time += 1000;
      // All presses but the last are let go at once; the last is held while the pointer moves.
      // With clicks = 2 that is one full click, then the press that drags.
      for (int i = 1; i < d->clicks; ++i) {
        box().pointerPressed(from, false, time += 10);
        box().pointerReleased();
      }
      box().pointerPressed(from, false, time += 10);
      box().pointerMoved(to);
      box().pointerReleased();
      time += 1000;
    } else if (const auto* m = std::get_if<Menu>(&step)) {
      // Set before the menu opens, because chooseFromMenu reads both fields when it is asked.
      host.wanted = m->command;
      host.wantGreyed = false;
      box().openContextMenu({0, 0});
    } else if (const auto* g = std::get_if<MenuGreyed>(&step)) {
      host.wanted = g->command;
      host.wantGreyed = true;
      box().openContextMenu({0, 0});
    } else if (const auto* r = std::get_if<Resize>(&step)) {
      resize(r->columns, r->rows);
    } else if (const auto* s = std::get_if<Scroll>(&step)) {
      results.scrollBy(s->rows);
    } else if (const auto* ps = std::get_if<ProgramSelects>(&step)) {
      if (which == Which::Text1) {
        input.setSelection(ps->start, ps->length);
      } else {
        results.setSelection(ps->start, ps->length);
      }
    } else if (const auto* sm = std::get_if<SelectByMessage>(&step)) {
      // Takes a start and an end, where the program's selection above takes a start and a length.
      box().selectByMessage(sm->start, sm->end);
    } else if (const auto* sd = std::get_if<Send>(&step)) {
      const box::Reply reply = box::answer(box(), {.message = sd->message,
                                                   .first = sd->first,
                                                   .second = sd->second,
                                                   .text = sd->text,
                                                   .count = sd->count});
      // Each part of the reply is checked only if the row names it.
      if (sd->answer) {
        EXPECT_EQ(reply.value, *sd->answer) << "message " << static_cast<int>(sd->message);
      }
      if (sd->answerText) {
        EXPECT_EQ(show(reply.text), show(*sd->answerText));
      }
      if (sd->answerEnds) {
        EXPECT_EQ(std::pair(reply.selection.start(), reply.selection.end()), *sd->answerEnds);
      }
    }
  }

  MemoryHost host;
  box::InputBox input;
  box::ResultsBox results;
  // Moves only forward during a run. Each test gets a fresh fixture, so no click can join with one
  // from another row.
  long long time = 100000;
};

TEST_P(ContractTest, KeepsTheContract) {
  const Case& c = *GetParam().row;
  // The steps are all looked at before one is played, so a row is skipped whole and never left
  // half played.
  for (const Step& step : c.steps) {
    if (needsWindow(step)) GTEST_SKIP() << "a step only a whole window can play";
  }
  host.notices.clear();
  for (const Step& step : c.steps) play(step);

  const Expect& e = c.expect;
  const std::u16string text = box().text(0, box().size());
  EXPECT_EQ(show(text), show(e.text));
  EXPECT_EQ(box().anchor(), e.anchor);
  EXPECT_EQ(box().caret(), e.caret);
  // From here on an absent expectation means "not compared", not "expected empty".
  if (e.clipboard) {
    EXPECT_EQ(show(host.clipboard.value_or(u"(none)")), show(*e.clipboard));
  }
  if (e.caretRow) {
    EXPECT_EQ(results.caretRow(), *e.caretRow);
  }
  if (e.firstVisibleRow) {
    // For the box grown to ten rows, kTwenty makes twenty lines and an empty last one, 21 rows, so
    // the first visible row is 21 - 10 = 11.
    EXPECT_EQ(results.firstVisibleRow(), *e.firstVisibleRow);
  }
  if (e.readOnly) {
    EXPECT_EQ(box().readOnly(), *e.readOnly);
  }
  if (e.notices) {
    EXPECT_EQ(host.notices, *e.notices);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ContractTest, ::testing::ValuesIn(runs()), nameOf);

}  // namespace
}  // namespace velorin::contract
