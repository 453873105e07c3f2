/*
 * Sends input method requests straight to the box's window and checks both the returned values and
 * the structures the box fills in. Requests for text go through one path: `ask` fetches a
 * RECONVERTSTRING buffer, then `stringOf` and `partOf` decode it. Requests for places are compared
 * with what the window itself reports, through the system caret and EM_POSFROMCHAR. The answers
 * depend on the box's current text, caret and composition, so the tests set these up before they
 * ask.
 */
#include "window/win32/input_method_requests.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <imm.h>

#include <string>
#include <vector>

#include "tests/win32/form1_fixture.h"
#include "window/win32/input_box.h"

// WM_IME_REQUEST as Windows' input methods send it to the input box, sent here the same way:
// the offsets and the text around them, and where the caret and the composed characters are.
namespace velorin::win32 {
namespace {

class InputMethodRequestsTest : public Form1WindowTest {
 protected:
  HWND input() const { return item(IDC_TEXT1); }
  const box::InputBox& model() const { return InputBox::of(input())->model(); }

  // The RECONVERTSTRING the box gives for `request`, asked for its size first as an input
  // method does.
  std::vector<BYTE> ask(WPARAM request) {
    // A null structure asks only for the number of bytes needed. The second call, with a buffer,
    // must return that same number.
    const LRESULT size = SendMessageW(input(), WM_IME_REQUEST, request, 0);
    EXPECT_GT(size, static_cast<LRESULT>(sizeof(RECONVERTSTRING)));
    // A failed EXPECT does not stop the test, so a negative size is clamped before it could become
    // a huge allocation. The extra header's worth of bytes keeps the header readable even when the
    // size is 0.
    std::vector<BYTE> buffer(static_cast<std::size_t>(std::max<LRESULT>(size, 0)) +
                             sizeof(RECONVERTSTRING));
    auto* answer = reinterpret_cast<RECONVERTSTRING*>(buffer.data());
    // The caller states the buffer's capacity here, and the box has to read it before it writes.
    answer->dwSize = static_cast<DWORD>(buffer.size());
    EXPECT_EQ(SendMessageW(input(), WM_IME_REQUEST, request, reinterpret_cast<LPARAM>(answer)),
              size);
    return buffer;
  }

  static std::wstring stringOf(const std::vector<BYTE>& buffer) {
    const auto* answer = reinterpret_cast<const RECONVERTSTRING*>(buffer.data());
    // `dwStrOffset` counts bytes from the start of the structure, while `dwStrLen` counts
    // characters.
    return {reinterpret_cast<const wchar_t*>(buffer.data() + answer->dwStrOffset),
            answer->dwStrLen};
  }

  // The part to convert, as offsets into the string.
  static Selection partOf(const std::vector<BYTE>& buffer) {
    const auto* answer = reinterpret_cast<const RECONVERTSTRING*>(buffer.data());
    EXPECT_EQ(answer->dwTargetStrOffset, answer->dwCompStrOffset);
    EXPECT_EQ(answer->dwTargetStrLen, answer->dwCompStrLen);
    // The offset is in bytes from the start of the string and the length in characters, so only
    // the offset is divided: byte offset 4 with length 2 gives {2, 2}.
    return {answer->dwCompStrOffset / static_cast<DWORD>(sizeof(wchar_t)), answer->dwCompStrLen};
  }

  POINT caretOnScreen() const {
    POINT caret{};
    GetCaretPos(&caret);
    ClientToScreen(input(), &caret);
    return caret;
  }
};

TEST_F(InputMethodRequestsTest, ReconversionGetsTheSelectionAndSelectsWhatTheInputMethodChose) {
  typeInto(IDC_TEXT1, L"我们中国人");
  focus(IDC_TEXT1);
  SendMessageW(input(), EM_SETSEL, 2, 4);
  std::vector<BYTE> asked = ask(IMR_RECONVERTSTRING);
  EXPECT_EQ(stringOf(asked), L"我们中国人");
  EXPECT_EQ(partOf(asked), (Selection{2, 2}));
  // The input method widens it to 中国人.
  auto* answer = reinterpret_cast<RECONVERTSTRING*>(asked.data());
  // The byte offset stays at 4, that is character 2, so length 3 reaches exactly the end of the
  // five characters.
  answer->dwCompStrLen = answer->dwTargetStrLen = 3;
  EXPECT_EQ(SendMessageW(input(), WM_IME_REQUEST, IMR_CONFIRMRECONVERTSTRING,
                         reinterpret_cast<LPARAM>(answer)),
            TRUE);
  EXPECT_EQ(selectionOf(input()), (Selection{2, 3}));
  // Beyond the text it gave, a choice is refused.
  answer->dwCompStrLen = 9;
  // Starting at character 2, 9 characters would end at 11, past the 5 of the text. The refusal
  // must also leave the earlier selection as it was.
  EXPECT_EQ(SendMessageW(input(), WM_IME_REQUEST, IMR_CONFIRMRECONVERTSTRING,
                         reinterpret_cast<LPARAM>(answer)),
            FALSE);
  EXPECT_EQ(selectionOf(input()), (Selection{2, 3}));
}

TEST_F(InputMethodRequestsTest, TheDocumentFeedIsTheTextAroundTheCaretWithinItsLimit) {
  std::wstring text(3000, L'国');
  text[1500] = L'中';
  typeInto(IDC_TEXT1, text.c_str());
  focus(IDC_TEXT1);
  // The caret goes just after the one 中, with 1501 characters before it and 1499 after, so that an
  // excerpt off by one would show a different character before the caret.
  SendMessageW(input(), EM_SETSEL, 1501, 1501);
  const std::vector<BYTE> feed = ask(IMR_DOCUMENTFEED);
  const std::wstring around = stringOf(feed);
  EXPECT_EQ(around.size(), 2 * kInputMethodContext);
  const Selection caret = partOf(feed);
  EXPECT_EQ(caret, (Selection{static_cast<DWORD>(kInputMethodContext), 0}));
  EXPECT_EQ(around[caret.start - 1], L'中') << "the character before the caret";
  // A short text goes whole, and a buffer too small gets nothing.
  typeInto(IDC_TEXT1, L"ab");
  EXPECT_EQ(stringOf(ask(IMR_DOCUMENTFEED)), L"ab");
  RECONVERTSTRING tooSmall{};
  // The declared size covers the header alone, which leaves no room for even a short string.
  tooSmall.dwSize = sizeof(tooSmall);
  EXPECT_EQ(
      SendMessageW(input(), WM_IME_REQUEST, IMR_DOCUMENTFEED, reinterpret_cast<LPARAM>(&tooSmall)),
      0);
}

TEST_F(InputMethodRequestsTest, TheCandidatesFollowTheCaretAlongALongLine) {
  typeInto(IDC_TEXT1, std::wstring(400, L'国').c_str());
  focus(IDC_TEXT1);
  holding({VK_CONTROL}, [&] { press(VK_END); });
  ASSERT_GT(model().firstShown(), 0u) << "the line is scrolled";
  // `dwCharPos` stays 0 and nothing is being composed, so the place expected is the caret's own.
  IMECHARPOSITION position{};
  position.dwSize = sizeof(position);
  ASSERT_EQ(SendMessageW(input(), WM_IME_REQUEST, IMR_QUERYCHARPOSITION,
                         reinterpret_cast<LPARAM>(&position)),
            TRUE);
  // IMR_QUERYCHARPOSITION answers in screen coordinates, hence the converted caret; the
  // composition and candidate forms below use client coordinates and are compared with the caret
  // unconverted.
  const POINT caret = caretOnScreen();
  EXPECT_EQ(position.pt.x, caret.x);
  EXPECT_EQ(position.pt.y, caret.y);
  EXPECT_GT(position.cLineHeight, 8u);
  RECT box{};
  GetWindowRect(input(), &box);
  EXPECT_GE(position.rcDocument.left, box.left);
  EXPECT_LE(position.rcDocument.right, box.right);

  COMPOSITIONFORM composition{};
  ASSERT_EQ(SendMessageW(input(), WM_IME_REQUEST, IMR_COMPOSITIONWINDOW,
                         reinterpret_cast<LPARAM>(&composition)),
            TRUE);
  POINT client{};
  GetCaretPos(&client);
  EXPECT_EQ(composition.ptCurrentPos.x, client.x);
  CANDIDATEFORM candidates{};
  ASSERT_EQ(SendMessageW(input(), WM_IME_REQUEST, IMR_CANDIDATEWINDOW,
                         reinterpret_cast<LPARAM>(&candidates)),
            TRUE);
  // CFS_EXCLUDE asks for the candidate list to be kept off a given rectangle, not merely placed at
  // a point.
  EXPECT_EQ(candidates.dwStyle, static_cast<DWORD>(CFS_EXCLUDE));
  EXPECT_EQ(candidates.ptCurrentPos.x, client.x);
  EXPECT_GT(candidates.ptCurrentPos.y, client.y) << "below the line";
  EXPECT_EQ(SendMessageW(input(), WM_IME_REQUEST, 0x7777, 0), 0) << "an unknown request";
}

TEST_F(InputMethodRequestsTest, EachComposedCharacterIsWhereItIsDrawn) {
  typeInto(IDC_TEXT1, L"ab");
  focus(IDC_TEXT1);
  SendMessageW(input(), EM_SETSEL, 1, 1);
  // Takes an offset into the typed text, which does not count composed characters: offset 1 is `b`
  // both before and during the composition, though `b` moves right. The cast to short keeps a
  // place left of the client area negative. Only x is compared, so y is left at 0.
  const auto positionOfCharacter = [&](WPARAM offset) {
    POINT at{static_cast<short>(LOWORD(SendMessageW(input(), EM_POSFROMCHAR, offset, 0))), 0};
    ClientToScreen(input(), &at);
    return at.x;
  };
  // Where the caret stands before the composition begins.
  const LONG caret = positionOfCharacter(1);
  if (!compose(input(), L"zhong") || model().preedit().empty()) {
    GTEST_SKIP() << "this Wine's input method does not compose on request";
  }
  // Takes an index into the composition, so 0 to 4 are the letters of `zhong`, and gives screen
  // coordinates as `positionOfCharacter` does.
  const auto positionOf = [&](DWORD index) {
    IMECHARPOSITION position{};
    position.dwSize = sizeof(position);
    position.dwCharPos = index;
    SendMessageW(input(), WM_IME_REQUEST, IMR_QUERYCHARPOSITION,
                 reinterpret_cast<LPARAM>(&position));
    return position.pt;
  };
  EXPECT_EQ(positionOf(0).x, caret) << "the composition begins where the caret stood";
  const LONG second = positionOf(1).x;
  EXPECT_GT(second, caret);
  EXPECT_GT(positionOf(2).x, second);
  // The character after the caret is drawn after the whole composition.
  EXPECT_GT(positionOfCharacter(1), positionOf(4).x);
  // Cancelling discards the composition, so it is not left open when the test ends; the pump then
  // delivers the messages this causes.
  HIMC context = ImmGetContext(input());
  ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
  ImmReleaseContext(input(), context);
  pump();
}

}  // namespace
}  // namespace velorin::win32
