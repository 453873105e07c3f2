/*
 * Drives the two edit boxes of a live form window and checks what their UI Automation providers
 * answer, calling the COM interfaces directly. A test fills the boxes with query or typeInto, gets
 * a provider, pattern or text range through the fixture's helpers, acts on it, and compares the
 * answer with the box's own text, selection or edit messages. Held owns the references the helpers
 * hand back, while pointers from provider are borrowed. Offsets come in two measures: at counts
 * character steps, whereas offsetsOf and the edit messages count UTF-16 units, so the two part
 * after a line break or a surrogate pair.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/win32/form1_fixture.h"
#include "tests/win32/raised_events.h"
#include "tests/win32/variant_text.h"
#include "window/win32/input_box.h"
#include "window/win32/results_box.h"
#include "window/win32/uia/automation_api.h"
#include "window/win32/uia/core.h"

// What UI Automation reads of the boxes, through the provider interfaces themselves in the
// real window: every property, the Value and Text patterns, ranges moved by every unit and
// where their text is on screen. UI Automation's core carries these across processes on
// Windows; Wine's cannot carry the patterns, so they are read here in process.
namespace velorin::win32 {
namespace {

using namespace uia;

// A COM reference, released at the end of the scope.
template <typename Interface>
class Held {
 public:
  // Takes over the caller's reference without an AddRef, so a pointer passed in must be one the
  // caller owned and no longer releases.
  explicit Held(Interface* held = nullptr) : held_(held) {}
  ~Held() {
    if (held_ != nullptr) held_->Release();
  }
  // A copy would release the same reference a second time.
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  Interface* operator->() const { return held_; }
  Interface* get() const { return held_; }
  // For out parameters. Whatever is held already is overwritten without a Release, so call it on
  // an empty holder.
  Interface** put() { return &held_; }
  explicit operator bool() const { return held_ != nullptr; }

 private:
  Interface* held_;
};

// Reads the text of a range, whole when maxLength is -1. A failed call gives "(failed)", so that
// it cannot pass for an empty range in a comparison.
std::wstring rangeText(ITextRangeProvider* range, int maxLength = -1) {
  BSTR text = nullptr;
  if (FAILED(range->GetText(maxLength, &text))) return L"(failed)";
  // The length comes from the BSTR itself and not from a terminator; a null BSTR counts as empty
  // text.
  std::wstring copy(text != nullptr ? text : L"", text != nullptr ? SysStringLen(text) : 0);
  SysFreeString(text);
  return copy;
}

class UiaProviderTest : public Form1WindowTest {
 protected:
  // The pointer is borrowed and its callers do not release it. A test that uses it after the
  // window is destroyed must take a reference first.
  IRawElementProviderSimple* provider(int id) const {
    if (id == IDC_TEXT1) return InputBox::of(item(id))->automation().provider();
    return ResultsBox::of(item(id))->automation().provider();
  }

  // Asks the provider for a pattern and then for the pattern's own interface. The result carries
  // the reference QueryInterface added, which the caller must release; it is null when the pattern
  // is refused, absent or lacks the interface.
  template <typename Pattern>
  Pattern* pattern(int id, PATTERNID pattern, const GUID& iid) const {
    // Releases the IUnknown on return; the reference gained below is a separate one and outlives
    // it.
    Held<IUnknown> found;
    if (FAILED(provider(id)->GetPatternProvider(pattern, found.put())) || !found) return nullptr;
    void* asked = nullptr;
    found->QueryInterface(iid, &asked);
    return static_cast<Pattern*>(asked);
  }
  ITextProvider* text(int id) const {
    return pattern<ITextProvider>(id, UIA_TextPatternId, kIidTextProvider);
  }
  IValueProvider* value(int id) const {
    return pattern<IValueProvider>(id, UIA_ValuePatternId, kIidValueProvider);
  }

  // The range over the whole text of a box, owned by the caller, or null when the box gives no
  // Text pattern.
  ITextRangeProvider* document(int id) const {
    Held<ITextProvider> pattern(text(id));
    ITextRangeProvider* range = nullptr;
    if (pattern) pattern->get_DocumentRange(&range);
    return range;
  }

  // A collapsed range at `offset`: the document's, its end moved back to its start and
  // both moved on by characters.
  ITextRangeProvider* at(int id, int offset) const {
    // The offset counts character steps, where \r\n or a surrogate pair is one step. In "ab cd", a
    // pair and 中, step 6 therefore lands on 中, which is UTF-16 unit 7. An offset past the text
    // leaves the range at its end, since the number of steps made is not checked.
    ITextRangeProvider* range = document(id);
    range->MoveEndpointByRange(TextPatternRangeEndpoint_End, range, TextPatternRangeEndpoint_Start);
    int moved = 0;
    range->MoveEndpointByUnit(TextPatternRangeEndpoint_End, TextUnit_Character, offset, &moved);
    // The end has to move first: with the start pulled after it, the range is collapsed again at
    // the new place.
    range->MoveEndpointByRange(TextPatternRangeEndpoint_Start, range, TextPatternRangeEndpoint_End);
    return range;
  }

  // Where a range starts and ends, counted in units from the start of the text.
  std::pair<std::size_t, std::size_t> offsetsOf(int id, ITextRangeProvider* range) const {
    // Stretches from the start of the text to the start of the range, so the length of its text is
    // the start offset. With "啊:1601 \r\n" before the range that is 9, and a range of 16 units
    // then gives {9, 25}.
    Held<ITextRangeProvider> before(document(id));
    before->MoveEndpointByRange(TextPatternRangeEndpoint_End, range,
                                TextPatternRangeEndpoint_Start);
    const std::size_t start = rangeText(before.get()).size();
    return {start, start + rangeText(range).size()};
  }

  // Runs one query as a user would. The text stays in Text1 afterwards, which the undo test relies
  // on, and the result line goes on top in Text2.
  void query(const wchar_t* input) {
    typeInto(IDC_TEXT1, input);
    focus(IDC_TEXT1);
    press(VK_RETURN);
  }

  // The caller owns the answer and must clear it when it may hold a string.
  VARIANT property(int id, PROPERTYID which) const {
    VARIANT answer{};
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and would not
    // compile in a function that returns one.
    EXPECT_EQ(provider(id)->GetPropertyValue(which, &answer), S_OK) << which;
    return answer;
  }
};

TEST_F(UiaProviderTest, EveryPropertyOfBothBoxes) {
  struct Case {
    int id;
    PROPERTYID property;
    const wchar_t* expected;
  };
  // The focus rows depend on the form starting with the focus in Text1, so nothing may move it
  // before this loop.
  for (const Case& c : {
           Case{IDC_TEXT1, UIA_NamePropertyId, L"请输入要查询区位码的汉字"},
           {IDC_TEXT1, UIA_HelpTextPropertyId, L"输入欲查询区位码的汉字, 可以连续输入多个"},
           {IDC_TEXT1, UIA_AutomationIdPropertyId, L"Text1"},
           {IDC_TEXT1, UIA_ControlTypePropertyId, L"50004"},
           {IDC_TEXT1, UIA_IsKeyboardFocusablePropertyId, L"true"},
           {IDC_TEXT1, UIA_HasKeyboardFocusPropertyId, L"true"},
           {IDC_TEXT1, UIA_IsEnabledPropertyId, L"true"},
           {IDC_TEXT1, UIA_IsPasswordPropertyId, L"false"},
           {IDC_TEXT1, UIA_ValueIsReadOnlyPropertyId, L"false"},
           {IDC_TEXT1, UIA_IsTextPatternAvailablePropertyId, L"true"},
           {IDC_TEXT2, UIA_NamePropertyId, L"查询结果"},
           {IDC_TEXT2, UIA_HelpTextPropertyId, L"显示查询结果, 最后查询的结果显示在最上面"},
           {IDC_TEXT2, UIA_AutomationIdPropertyId, L"Text2"},
           {IDC_TEXT2, UIA_ControlTypePropertyId, L"50004"},
           {IDC_TEXT2, UIA_IsKeyboardFocusablePropertyId, L"true"},
           {IDC_TEXT2, UIA_HasKeyboardFocusPropertyId, L"false"},
           {IDC_TEXT2, UIA_IsEnabledPropertyId, L"true"},
           {IDC_TEXT2, UIA_IsPasswordPropertyId, L"false"},
           {IDC_TEXT2, UIA_ValueIsReadOnlyPropertyId, L"true"},
           {IDC_TEXT2, UIA_IsValuePatternAvailablePropertyId, L"true"},
           // left to the window's own provider, which knows the window
           {IDC_TEXT2, UIA_BoundingRectanglePropertyId, L"(empty)"},
       }) {
    // The comparison is on text, so one table serves strings, numbers and booleans. An empty
    // VARIANT reads as "(empty)", and property still demands S_OK, so the rectangle's row wants a
    // successful answer without a value.
    VARIANT answer = property(c.id, c.property);
    EXPECT_EQ(variantText(answer), c.expected) << "box " << c.id << ", property " << c.property;
    VariantClear(&answer);
  }
  ProviderOptions options{};
  ASSERT_EQ(provider(IDC_TEXT1)->get_ProviderOptions(&options), S_OK);
  // Compared whole, so one more flag fails as surely as a missing one.
  EXPECT_EQ(options, ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);
  focus(IDC_TEXT2);
  // A boolean holds no memory, so this answer needs no VariantClear.
  VARIANT focused = property(IDC_TEXT2, UIA_HasKeyboardFocusPropertyId);
  EXPECT_EQ(variantText(focused), L"true") << "the focus followed to Text2";
}

TEST_F(UiaProviderTest, TheValueOfTheResultsIsReadOnlyAndTheInputsIsTypedAndUndoable) {
  query(L"中国");
  Held<IValueProvider> results(value(IDC_TEXT2));
  ASSERT_TRUE(results);
  BOOL readOnly = FALSE;
  results->get_IsReadOnly(&readOnly);
  EXPECT_TRUE(readOnly);
  // The refusal must come as an error code and also leave the text alone, hence the check of the
  // box right after it.
  EXPECT_EQ(results->SetValue(L"改"), kInvalidOperation);
  EXPECT_EQ(textOf(item(IDC_TEXT2)), L"中:5448 国:2590 \r\n") << "refused, unchanged";
  BSTR now = nullptr;
  ASSERT_EQ(results->get_Value(&now), S_OK);
  EXPECT_STREQ(now, L"中:5448 国:2590 \r\n");
  SysFreeString(now);

  Held<IValueProvider> input(value(IDC_TEXT1));
  ASSERT_TRUE(input);
  EXPECT_EQ(input->SetValue(L"人民"), S_OK);
  EXPECT_EQ(textOf(item(IDC_TEXT1)), L"人民");
  // 中国 is what query left in the box, so a single undo has to take back the whole replacement by
  // 人民, not one character of it.
  SendMessageW(item(IDC_TEXT1), EM_UNDO, 0, 0);
  EXPECT_EQ(textOf(item(IDC_TEXT1)), L"中国") << "one step to undo, as typing";
  // A disabled box is refused with a code of its own, different from the one for read-only text.
  EnableWindow(item(IDC_TEXT1), FALSE);
  EXPECT_EQ(input->SetValue(L"x"), kElementNotEnabled);
  EnableWindow(item(IDC_TEXT1), TRUE);
}

// A program may make Text1 read-only and editable again: the value pattern, the property and
// the text's attribute say what it is now, and typing through the pattern follows.
TEST_F(UiaProviderTest, Text1IsReadOnlyWhileAProgramHasMadeItSo) {
  Held<IValueProvider> input(value(IDC_TEXT1));
  ASSERT_TRUE(input);
  // Read-only comes first, so the last pass leaves the box editable and its SetValue is the one
  // that shows in the final text.
  for (const bool made : {true, false}) {
    SCOPED_TRACE(made ? "made read-only" : "made editable again");
    SendMessageW(item(IDC_TEXT1), EM_SETREADONLY, made ? TRUE : FALSE, 0);
    // Starts as the opposite of what is expected, so a call that returns S_OK without writing the
    // answer fails.
    BOOL readOnly = made ? FALSE : TRUE;
    ASSERT_EQ(input->get_IsReadOnly(&readOnly), S_OK);
    EXPECT_EQ(readOnly != FALSE, made);
    VARIANT answer = property(IDC_TEXT1, UIA_ValueIsReadOnlyPropertyId);
    EXPECT_EQ(variantText(answer), made ? L"true" : L"false");
    VariantClear(&answer);
    Held<ITextRangeProvider> all(document(IDC_TEXT1));
    ASSERT_TRUE(all);
    VARIANT attribute{};
    ASSERT_EQ(all->GetAttributeValue(kIsReadOnlyAttributeId, &attribute), S_OK);
    // VARIANT_TRUE is -1 and not 1, so the answer is compared with the VARIANT constants and not
    // with TRUE.
    EXPECT_EQ(attribute.boolVal, made ? VARIANT_TRUE : VARIANT_FALSE);
    EXPECT_EQ(input->SetValue(L"人"), made ? kInvalidOperation : S_OK);
  }
  EXPECT_EQ(textOf(item(IDC_TEXT1)), L"人") << "typed only while editable";
}

// Rows of the real window are wide enough for every line here: a Line is a whole line.
TEST_F(UiaProviderTest, ExpandingToEveryUnitOverChineseTextAndLineBreaks) {
  query(L"中国");
  query(L"啊");  // Text2: "啊:1601 \r\n中:5448 国:2590 \r\n"
  // No Return follows, so Text2 keeps its two lines. The pair fills units 5 and 6 and 中 is unit 7,
  // which makes eight units but seven character steps.
  typeInto(IDC_TEXT1, L"ab cd\xD840\xDC00中");
  struct Case {
    int id;
    // In character steps, as the helper at takes it: in Text2 the first line is 8 steps, so 12 is
    // the fourth step into the second line, inside 中:5448.
    int offset;
    TextUnit unit;
    const wchar_t* text;
  };
  for (const Case& c : {
           Case{IDC_TEXT2, 0, TextUnit_Character, L"啊"},
           {IDC_TEXT2, 7, TextUnit_Character, L"\r\n"},
           {IDC_TEXT2, 25, TextUnit_Character, L""},
           {IDC_TEXT2, 0, TextUnit_Word, L"啊:1601 "},
           {IDC_TEXT2, 12, TextUnit_Word, L"中:5448 "},
           {IDC_TEXT2, 17, TextUnit_Word, L"国:2590 "},
           {IDC_TEXT2, 3, TextUnit_Line, L"啊:1601 \r\n"},
           {IDC_TEXT2, 12, TextUnit_Paragraph, L"中:5448 国:2590 \r\n"},
           {IDC_TEXT2, 12, TextUnit_Page, L"啊:1601 \r\n中:5448 国:2590 \r\n"},
           {IDC_TEXT2, 12, TextUnit_Document, L"啊:1601 \r\n中:5448 国:2590 \r\n"},
           {IDC_TEXT2, 12, TextUnit_Format, L"啊:1601 \r\n中:5448 国:2590 \r\n"},
           {IDC_TEXT1, 0, TextUnit_Character, L"a"},
           {IDC_TEXT1, 5, TextUnit_Character, L"\xD840\xDC00"},
           {IDC_TEXT1, 6, TextUnit_Character, L"中"},  // the pair was one step
           {IDC_TEXT1, 1, TextUnit_Word, L"ab "},
           {IDC_TEXT1, 7, TextUnit_Word, L"中"},
           {IDC_TEXT1, 8, TextUnit_Word, L"中"},
           {IDC_TEXT1, 4, TextUnit_Line, L"ab cd\xD840\xDC00中"},
           {IDC_TEXT1, 4, TextUnit_Paragraph, L"ab cd\xD840\xDC00中"},
       }) {
    // Text2 has 23 steps and Text1 has 7, so offsets 25 and 8 both come to rest at the end of the
    // text. There a character is empty, while a word reaches back to the last one, 中.
    Held<ITextRangeProvider> range(at(c.id, c.offset));
    // Page, Document and Format have no smaller extent in these boxes, so each is expected to
    // widen to the whole text.
    ASSERT_EQ(range->ExpandToEnclosingUnit(c.unit), S_OK);
    EXPECT_EQ(rangeText(range.get()), c.text)
        << "box " << c.id << " at " << c.offset << ", unit " << c.unit;
  }
}

TEST_F(UiaProviderTest, ALineIsAWrappedRowOfTheResultsAndAParagraphTheirLine) {
  query(std::wstring(60, L'中').c_str());
  // EM_LINEINDEX gives the UTF-16 index where the second row begins, the same measure as
  // offsetsOf, so where the row wraps need not be written into the test.
  const auto secondRow =
      static_cast<std::size_t>(SendMessageW(item(IDC_TEXT2), EM_LINEINDEX, 1, 0));
  ASSERT_GT(secondRow, 0u) << "the line wraps";
  Held<ITextRangeProvider> row(at(IDC_TEXT2, 3));
  row->ExpandToEnclosingUnit(TextUnit_Line);
  EXPECT_EQ(offsetsOf(IDC_TEXT2, row.get()), (std::pair<std::size_t, std::size_t>{0, secondRow}));
  int moved = 0;
  // The row is not collapsed here, so the move carries it to the start of the next row and one
  // step is counted.
  row->Move(TextUnit_Line, 1, &moved);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(offsetsOf(IDC_TEXT2, row.get()).first, secondRow);
  Held<ITextRangeProvider> line(at(IDC_TEXT2, 3));
  line->ExpandToEnclosingUnit(TextUnit_Paragraph);
  // Wrapping does not end a paragraph, only the line break does, so the single result line is the
  // entire text of the box.
  EXPECT_EQ(rangeText(line.get()), textOf(item(IDC_TEXT2)));
}

TEST_F(UiaProviderTest, MovingByEveryUnitStopsAtBothEnds) {
  query(L"中国");
  query(L"啊");
  struct Case {
    TextUnit unit;
    int count;
    int moved;
    const wchar_t* landsOn;  // the range after the move, expanded to the unit
  };
  for (const Case& c : {
           Case{TextUnit_Character, 2, 2, L"1"},
           Case{TextUnit_Character, 7, 7, L"\r\n"},
           {TextUnit_Word, 1, 1, L"\r\n"},
           {TextUnit_Word, 2, 2, L"中:5448 "},
           {TextUnit_Line, 1, 1, L"中:5448 国:2590 \r\n"},
           {TextUnit_Line, 5, 2, L""},  // a collapsed range comes to rest at the very end
           {TextUnit_Paragraph, 1, 1, L"中:5448 国:2590 \r\n"},
           // at the very end, and the page and the document there hold the whole text
           {TextUnit_Page, 1, 1, L"啊:1601 \r\n中:5448 国:2590 \r\n"},
           {TextUnit_Document, 1, 1, L"啊:1601 \r\n中:5448 国:2590 \r\n"},
           {TextUnit_Character, -1, 0, L"啊"},  // before the start: nowhere to go
       }) {
    // Each case starts from a fresh collapsed range at the start, so no row depends on the one
    // before.
    Held<ITextRangeProvider> range(at(IDC_TEXT2, 0));
    int moved = 0;
    // The line break counts as a word of its own: one word on from 啊:1601 is \r\n, and two words
    // on is 中:5448. Five lines asked for give 2: one step to the second line and one to the end of
    // the text.
    ASSERT_EQ(range->Move(c.unit, c.count, &moved), S_OK);
    EXPECT_EQ(moved, c.moved) << "unit " << c.unit << " by " << c.count;
    EXPECT_EQ(rangeText(range.get()), L"") << "a collapsed range stays collapsed";
    range->ExpandToEnclosingUnit(c.unit);
    EXPECT_EQ(rangeText(range.get()), c.landsOn) << "unit " << c.unit << " by " << c.count;
  }
  // A range with text moves as a whole unit, and no further than the last with text.
  Held<ITextRangeProvider> line(at(IDC_TEXT2, 0));
  line->ExpandToEnclosingUnit(TextUnit_Line);
  int moved = 0;
  // A third line would begin at the end of the text and be empty. A range that holds text does not
  // go there, so 5 asked gives 1, where the collapsed range above made 2.
  line->Move(TextUnit_Line, 5, &moved);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(rangeText(line.get()), L"中:5448 国:2590 \r\n");
  line->Move(TextUnit_Line, -3, &moved);
  EXPECT_EQ(moved, -1);
  EXPECT_EQ(rangeText(line.get()), L"啊:1601 \r\n");
  // One end at a time; CompareEndpoints orders them.
  line->MoveEndpointByUnit(TextPatternRangeEndpoint_End, TextUnit_Word, 2, &moved);
  EXPECT_EQ(moved, 2);
  EXPECT_EQ(rangeText(line.get()), L"啊:1601 \r\n中:5448 国:2590 ");
  Held<ITextRangeProvider> all(document(IDC_TEXT2));
  int order = 0;
  // The end at 23 lies before the document's end at 25, hence a negative order; the starts are
  // both 0 and compare equal.
  line->CompareEndpoints(TextPatternRangeEndpoint_End, all.get(), TextPatternRangeEndpoint_End,
                         &order);
  EXPECT_LT(order, 0);
  line->CompareEndpoints(TextPatternRangeEndpoint_Start, all.get(), TextPatternRangeEndpoint_Start,
                         &order);
  EXPECT_EQ(order, 0);
  // Set to TRUE beforehand, so that FALSE has to be written by Compare.
  BOOL same = TRUE;
  line->Compare(all.get(), &same);
  EXPECT_FALSE(same);
}

TEST_F(UiaProviderTest, TheEmptyBoxAndTheEndsOfTheText) {
  Held<ITextRangeProvider> empty(document(IDC_TEXT2));
  EXPECT_EQ(rangeText(empty.get()), L"");
  // Starts at 1, so the zero below must come from the call.
  int moved = 1;
  EXPECT_EQ(empty->Move(TextUnit_Character, 1, &moved), S_OK);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(empty->ExpandToEnclosingUnit(TextUnit_Line), S_OK);
  EXPECT_EQ(rangeText(empty.get()), L"");
  SAFEARRAY* rectangles = nullptr;
  ASSERT_EQ(empty->GetBoundingRectangles(&rectangles), S_OK);
  // No text gives an empty array, not a null one; the count is read from the array directly.
  EXPECT_EQ(rectangles->rgsabound[0].cElements, 0u);
  SafeArrayDestroy(rectangles);

  query(L"中");
  // The line "中:5448 \r\n" is 9 units, so a hundred steps stop at 9.
  Held<ITextRangeProvider> end(at(IDC_TEXT2, 100));
  EXPECT_EQ(offsetsOf(IDC_TEXT2, end.get()), (std::pair<std::size_t, std::size_t>{9, 9}))
      << "past the end stops at the end";
  // One step back crosses both units of the line break, from 9 to 7.
  EXPECT_EQ(end->Move(TextUnit_Character, -1, &moved), S_OK);
  EXPECT_EQ(moved, -1);
  end->ExpandToEnclosingUnit(TextUnit_Character);
  EXPECT_EQ(rangeText(end.get()), L"\r\n");
  // The maximum counts UTF-16 units and not character steps, so a limit of 1 cuts the break in
  // two.
  EXPECT_EQ(rangeText(end.get(), 1), L"\r") << "GetText stops at its maximum";
}

TEST_F(UiaProviderTest, ARangeStaysOnItsLineWhenALineComesOnTop) {
  query(L"中国");
  Held<ITextRangeProvider> line(at(IDC_TEXT2, 3));
  line->ExpandToEnclosingUnit(TextUnit_Paragraph);
  Held<ITextRangeProvider> caret(at(IDC_TEXT2, 2));
  ASSERT_EQ(rangeText(line.get()), L"中:5448 国:2590 \r\n");
  // Puts 9 units in front: the line held at {0, 16} has to become {9, 25} and the collapsed range
  // at 2 has to become 11, still collapsed.
  query(L"啊");
  EXPECT_EQ(rangeText(line.get()), L"中:5448 国:2590 \r\n");
  EXPECT_EQ(offsetsOf(IDC_TEXT2, line.get()), (std::pair<std::size_t, std::size_t>{9, 25}));
  EXPECT_EQ(offsetsOf(IDC_TEXT2, caret.get()), (std::pair<std::size_t, std::size_t>{11, 11}));
  // Clear takes every line away: the ranges collapse where the text was.
  PostMessageW(GetFocus(), WM_SYSCHAR, L'c', static_cast<LPARAM>(1u << 29 | 1u));
  pump();
  EXPECT_EQ(rangeText(line.get()), L"");
}

TEST_F(UiaProviderTest, BoundingRectanglesAreWhereTheCharactersAreDrawn) {
  query(L"中国");
  // A character after 中: a line box gives no place past its end.
  typeInto(IDC_TEXT1, L"ab中c");
  for (const int id : {IDC_TEXT2, IDC_TEXT1}) {
    const int first = id == IDC_TEXT2 ? 8 : 2;  // 国 and 中
    // No line break or surrogate pair comes before this offset in either text, so the step count
    // here equals the UTF-16 index that EM_POSFROMCHAR takes below.
    Held<ITextRangeProvider> range(at(id, first));
    range->ExpandToEnclosingUnit(TextUnit_Character);
    SAFEARRAY* rectangles = nullptr;
    ASSERT_EQ(range->GetBoundingRectangles(&rectangles), S_OK);
    // A rectangle is four doubles in a row: left, top, width and height.
    ASSERT_EQ(rectangles->rgsabound[0].cElements, 4u) << "one rectangle, box " << id;
    double* numbers = nullptr;
    // Locks the array while its numbers are copied out. It must be unlocked again before
    // SafeArrayDestroy, which refuses a locked array.
    SafeArrayAccessData(rectangles, reinterpret_cast<void**>(&numbers));
    const double left = numbers[0];
    const double top = numbers[1];
    const double width = numbers[2];
    const double height = numbers[3];
    SafeArrayUnaccessData(rectangles);
    SafeArrayDestroy(rectangles);
    const auto place = [&](int offset) {
      const auto answer = static_cast<DWORD>(
          SendMessageW(item(id), EM_POSFROMCHAR, static_cast<WPARAM>(offset), 0));
      // The message packs client coordinates into two words. The casts to short keep a negative
      // coordinate negative, and ClientToScreen is needed because UI Automation's rectangles are
      // in screen coordinates.
      POINT at{static_cast<short>(LOWORD(answer)), static_cast<short>(HIWORD(answer))};
      ClientToScreen(item(id), &at);
      return at;
    };
    const POINT drawn = place(first);
    EXPECT_NEAR(left, drawn.x, 1.0) << "box " << id;
    EXPECT_NEAR(top, drawn.y, 1.0) << "box " << id;
    // The right edge has to meet the left edge of the next character, which checks the width
    // without knowing the font's measures.
    EXPECT_NEAR(left + width, place(first + 1).x, 1.0) << "box " << id;
    EXPECT_GT(height, 8.0);

    // And back: the point just inside the character gives a range before it.
    Held<ITextProvider> pattern(text(id));
    Held<ITextRangeProvider> under;
    // One pixel in from the left edge and halfway down, so that rounding cannot put the point on
    // the neighbouring character or row.
    ASSERT_EQ(pattern->RangeFromPoint({left + 1, top + height / 2}, under.put()), S_OK);
    EXPECT_EQ(offsetsOf(id, under.get()), (std::pair<std::size_t, std::size_t>(first, first)))
        << "box " << id;
  }
}

TEST_F(UiaProviderTest, SelectionVisibleRangesSelectFindAndAttributes) {
  query(L"中国");
  query(L"啊");
  press(VK_TAB);  // Text2's focus handler selects the newest line
  Held<ITextProvider> pattern(text(IDC_TEXT2));
  SupportedTextSelection supported{};
  pattern->get_SupportedTextSelection(&supported);
  EXPECT_EQ(supported, SupportedTextSelection_Single);
  // Calls either of the two getters that return an array of ranges, expects exactly one range in
  // it and hands that to the caller, who must release it.
  const auto only = [&](HRESULT (STDMETHODCALLTYPE ITextProvider::*get)(SAFEARRAY**)) {
    SAFEARRAY* ranges = nullptr;
    // Held overloads -> but not ->*, so the member pointer is applied to the plain interface.
    EXPECT_EQ(((*pattern.get()).*get)(&ranges), S_OK);
    EXPECT_EQ(ranges->rgsabound[0].cElements, 1u);
    IUnknown* first = nullptr;
    LONG index = 0;
    // SafeArrayGetElement adds a reference to the interface it copies out, so the range outlives
    // the array destroyed next.
    SafeArrayGetElement(ranges, &index, &first);
    SafeArrayDestroy(ranges);
    return static_cast<ITextRangeProvider*>(first);
  };
  Held<ITextRangeProvider> selected(only(&ITextProvider::GetSelection));
  EXPECT_EQ(rangeText(selected.get()), L"啊:1601 \r\n");
  Held<ITextRangeProvider> shown(only(&ITextProvider::GetVisibleRanges));
  EXPECT_EQ(rangeText(shown.get()), L"啊:1601 \r\n中:5448 国:2590 \r\n");

  Held<ITextRangeProvider> all(document(IDC_TEXT2));
  BSTR sought = SysAllocString(L"国:2590");
  Held<ITextRangeProvider> found;
  ASSERT_EQ(all->FindText(sought, FALSE, FALSE, found.put()), S_OK);
  SysFreeString(sought);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->Select(), S_OK);
  // The second line starts at 9 and 国 is 7 units into it, so the selection starts at 16, and
  // "国:2590" is 6 units long.
  EXPECT_EQ(selectionOf(item(IDC_TEXT2)), (Selection{16, 6}));
  typeInto(IDC_TEXT1, L"Velorin");
  Held<ITextRangeProvider> input(document(IDC_TEXT1));
  BSTR lower = SysAllocString(L"LOR");
  Held<ITextRangeProvider> ignoringCase;
  // The two flags are backward and ignore case. The range found holds the box's own spelling, so
  // its text is lor and not the LOR that was sought.
  input->FindText(lower, TRUE, TRUE, ignoringCase.put());
  SysFreeString(lower);
  ASSERT_TRUE(ignoringCase);
  EXPECT_EQ(rangeText(ignoringCase.get()), L"lor");

  // One font and the box's read-only state, all through; anything else is not supported.
  VARIANT name{};
  ASSERT_EQ(all->GetAttributeValue(kFontNameAttributeId, &name), S_OK);
  ASSERT_EQ(name.vt, VT_BSTR);
  EXPECT_STREQ(name.bstrVal, L"SimSun");
  VariantClear(&name);
  VARIANT size{};
  all->GetAttributeValue(kFontSizeAttributeId, &size);
  ASSERT_EQ(size.vt, VT_R8);
  EXPECT_NEAR(size.dblVal, 12, 0.5) << "the layout's 12 points";
  VARIANT readOnly{};
  all->GetAttributeValue(kIsReadOnlyAttributeId, &readOnly);
  EXPECT_EQ(readOnly.boolVal, VARIANT_TRUE);
  VARIANT italic{};
  all->GetAttributeValue(40014, &italic);  // IsItalic
  IUnknown* notSupported = nullptr;
  // UI Automation marks an unsupported attribute with one reserved object, so the test is whether
  // both pointers are the same, not what the value holds.
  notSupportedValue(&notSupported);
  EXPECT_EQ(italic.vt, VT_UNKNOWN);
  EXPECT_EQ(italic.punkVal, notSupported);
  VariantClear(&italic);
  if (notSupported != nullptr) notSupported->Release();
  Held<ITextRangeProvider> readOnlyText;
  VARIANT yes{};
  yes.vt = VT_BOOL;
  yes.boolVal = VARIANT_TRUE;
  // The attribute is the same throughout the text, so a search for its value has to give back the
  // whole range and not a part.
  all->FindAttribute(kIsReadOnlyAttributeId, yes, FALSE, readOnlyText.put());
  ASSERT_TRUE(readOnlyText);
  EXPECT_EQ(rangeText(readOnlyText.get()), rangeText(all.get()));

  Held<IRawElementProviderSimple> enclosing;
  ASSERT_EQ(all->GetEnclosingElement(enclosing.put()), S_OK);
  EXPECT_EQ(enclosing.get(), provider(IDC_TEXT2));
  EXPECT_EQ(all->AddToSelection(), kInvalidOperation) << "one selection only";
}

TEST_F(UiaProviderTest, ScrollIntoViewBringsARangeOfALongLogIntoSight) {
  // Every query adds its line on top, so the box stays at its first row while the older lines move
  // down out of sight.
  for (int i = 0; i < 40; ++i) query(L"中");
  Held<ITextRangeProvider> last(at(IDC_TEXT2, 39 * 9));
  last->ExpandToEnclosingUnit(TextUnit_Line);
  ASSERT_EQ(SendMessageW(item(IDC_TEXT2), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  ASSERT_NE(SendMessageW(item(IDC_TEXT2), EM_LINEFROMCHAR, 39 * 9, 0), 0);
  // The message takes UTF-16 units: "中:5448 \r\n" is 9 of them, so 39 * 9 = 351 is the first
  // character of the fortieth line. The answer -1 means that it is not shown.
  ASSERT_EQ(SendMessageW(item(IDC_TEXT2), EM_POSFROMCHAR, 39 * 9, 0), -1) << "out of sight";
  ASSERT_EQ(last->ScrollIntoView(TRUE), S_OK);
  EXPECT_NE(SendMessageW(item(IDC_TEXT2), EM_POSFROMCHAR, 39 * 9, 0), -1);
  // TRUE asks for the range at the top of the box, but scrolling ends when the last row reaches
  // the bottom, so the first visible row can be no more than the line count less the visible rows.
  EXPECT_EQ(SendMessageW(item(IDC_TEXT2), EM_GETFIRSTVISIBLELINE, 0, 0),
            SendMessageW(item(IDC_TEXT2), EM_GETLINECOUNT, 0, 0) -
                static_cast<LRESULT>(ResultsBox::of(item(IDC_TEXT2))->model().visibleRows()))
      << "towards the top, as far as the box scrolls";
  Held<ITextProvider> pattern(text(IDC_TEXT2));
  Held<ITextRangeProvider> first(at(IDC_TEXT2, 0));
  // FALSE aligns to the bottom, yet nothing comes before the first line, so the box ends at row 0.
  first->ScrollIntoView(FALSE);
  EXPECT_EQ(SendMessageW(item(IDC_TEXT2), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(UiaProviderTest, ARangeHeldAfterTheWindowHasGoneSaysSo) {
  query(L"中国");
  Held<ITextRangeProvider> range(document(IDC_TEXT2));
  IRawElementProviderSimple* element = provider(IDC_TEXT2);
  // The provider is used after the form is gone, so the test needs a reference of its own,
  // released at the end.
  element->AddRef();
  // Ends the window while the range and the element are still referenced, as a client may hold
  // them. Both must answer with an error instead of reaching for the window.
  form_.reset();
  pump();
  BSTR text = nullptr;
  EXPECT_EQ(range->GetText(-1, &text), kElementNotAvailable);
  int moved = 0;
  EXPECT_EQ(range->Move(TextUnit_Character, 1, &moved), kElementNotAvailable);
  VARIANT name{};
  EXPECT_EQ(element->GetPropertyValue(UIA_NamePropertyId, &name), kElementNotAvailable);
  element->Release();
}

// Under Wine every raise returns S_OK and delivers nothing, and the announcement is absent:
// what matters is that each returns, and the program goes on.
TEST_F(UiaProviderTest, EveryKindOfEventRaisedReturnsAndTheAbsentAnnouncementIsSkipped) {
  for (const int id : {IDC_TEXT1, IDC_TEXT2}) {
    for (const EVENTID event :
         {kAutomationFocusChangedEventId, kTextSelectionChangedEventId, kTextChangedEventId}) {
      EXPECT_TRUE(SUCCEEDED(raiseAutomationEvent(provider(id), event))) << id << " " << event;
    }
    // Left empty, as the old value: the event is raised without saying what the text was before.
    VARIANT before{};
    VARIANT now{};
    now.vt = VT_BSTR;
    now.bstrVal = SysAllocString(L"中:5448 ");
    EXPECT_TRUE(
        SUCCEEDED(raisePropertyChangedEvent(provider(id), UIA_ValueValuePropertyId, before, now)));
    VariantClear(&now);
  }
  BSTR said = SysAllocString(L"Velorin - 1次, 1个汉字。中:5448");
  const HRESULT announced =
      raiseNotification(provider(IDC_TEXT1), NotificationKind_ActionCompleted,
                        NotificationProcessing_ImportantMostRecent, said, nullptr);
  SysFreeString(said);
  // Compares two booleans, so it holds on either kind of system: E_NOTIMPL is wanted exactly where
  // notifications cannot be raised, and any other result where they can.
  EXPECT_EQ(announced == E_NOTIMPL, !canRaiseNotification()) << std::hex << announced;
  query(L"中国");
  pumpFor(100);
  EXPECT_EQ(textOf(item(IDC_TEXT2)), L"中:5448 国:2590 \r\n") << "the program went on";
}

// With a client listening, a query raises the events of both boxes, and Text1 announces it in
// the words of the Linux build where this Windows can announce.
TEST_F(UiaProviderTest, AQueryWithAClientListeningRaisesItsEventsAndIsAnnounced) {
  // Set up before the first query, so that the events of that query are recorded.
  RaisedEvents raised;
  ASSERT_TRUE(raised.patched("UiaClientsAreListening"));
  query(L"中国");
  pumpFor(100);
  // Tab brings the focus to Text2 and Down is pressed there, which is what the rows for the focus
  // and for Text2's selection need.
  press(VK_TAB);
  press(VK_DOWN);
  pumpFor(50);
  IRawElementProviderSimple* input = provider(IDC_TEXT1);
  IRawElementProviderSimple* results = provider(IDC_TEXT2);
  // The sender is compared as well as the id, so an event raised for the wrong box does not count.
  // The casts bring the property ids to the type of the event ids, as all rows must be one tuple
  // type.
  for (const auto& [sender, id, what] : {
           std::tuple{input, kTextChangedEventId, "Text1's text"},
           {input, static_cast<int>(UIA_ValueValuePropertyId), "Text1's value"},
           {input, kTextSelectionChangedEventId, "Text1's selection"},
           {results, kTextChangedEventId, "the new line"},
           {results, static_cast<int>(UIA_ValueValuePropertyId), "Text2's value"},
           {results, kTextSelectionChangedEventId, "Text2's selection"},
           {results, kAutomationFocusChangedEventId, "the focus"},
       }) {
    EXPECT_TRUE(raised.saw(sender, id)) << what;
  }
  EXPECT_EQ(textOf(item(IDC_TEXT2)), L"中:5448 国:2590 \r\n") << "the program went on";
  if (!raised.patched("UiaRaiseNotificationEvent")) return;  // cannot announce: nothing lost
  // Compared as a whole list: one query is announced once, and neither Tab nor Down adds an
  // announcement.
  EXPECT_EQ(raised.notifications(),
            std::vector<std::wstring>{L"Velorin - 1次, 2个汉字。中:5448 国:2590"});
  // Letters have no entry, so the totals stay at one query and two characters.
  query(L"abc");
  pumpFor(100);
  // Fatal, because back on an empty vector is undefined.
  ASSERT_FALSE(raised.notifications().empty());
  EXPECT_EQ(raised.notifications().back(), L"Velorin - 1次, 2个汉字")
      << "a query without entries says the totals, and no line of before";
}

}  // namespace
}  // namespace velorin::win32
