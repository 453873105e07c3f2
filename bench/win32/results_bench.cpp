// The real Win32 window under load, under Wine on an X server (bench/win32/run.sh runs it):
// queries of 2,048, 8,192 and 32,766 random GB2312 hanzi from the press of Enter until the
// window is idle again, painting included; one short line put on top of a log of 5,000,000
// units; one key typed into 32,766 hanzi; and the memory the log costs per unit. Prints one
// "name value unit" line each.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/random_hanzi.h"
#include "window/win32/form1_window.h"
#include "window/win32/message_loop.h"
#include "window/win32/resource.h"
#include "window/win32/results_box.h"
#include "window/win32/wide.h"

namespace {

using velorin::win32::Form1Window;

constexpr int kRuns = 9;
constexpr std::size_t kLargeLog = 5'000'000;

double now();

// Seconds spent painting each box during the last settle().
struct PaintTimes {
  double text1 = 0;
  double text2 = 0;
  int paints1 = 0;  // how many times Text1 was painted
};
PaintTimes paintTimes;

// Until nothing is left to do: every message, every pending paint.
void settle(HWND window) {
  paintTimes = {};
  for (;;) {
    bool any = false;
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      const double start = now();
      velorin::win32::dispatch(window, message);
      if (message.message == WM_PAINT) {
        const int id = GetDlgCtrlID(message.hwnd);
        if (id == IDC_TEXT1) paintTimes.text1 += now() - start, ++paintTimes.paints1;
        if (id == IDC_TEXT2) paintTimes.text2 += now() - start;
      }
    }
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (!any && GetQueueStatus(QS_ALLINPUT) == 0) return;
  }
}

double now() {
  static const double frequency = [] {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t{};
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / frequency;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct QueryTime {
  double total;    // seconds from Enter until the window is idle
  double handler;  // of which the handler, before any painting
  PaintTimes paint;
};

// `input` in the input box as a user leaves it after typing or pasting it: the caret at its
// end (a program's WM_SETTEXT puts it at the start, as in an edit box), the box focused.
void typeInto(HWND text1, const std::u16string& input) {
  SetWindowTextW(text1, velorin::win32::toWide(input).c_str());
  SendMessageW(text1, EM_SETSEL, static_cast<WPARAM>(input.size()),
               static_cast<LPARAM>(input.size()));
  SetFocus(text1);
}

QueryTime timedQuery(Form1Window& form, const std::u16string& input) {
  HWND text1 = form.control(IDC_TEXT1);
  typeInto(text1, input);
  settle(form.handle());
  // Enter as the message loop gets it from the keyboard, through the dialog manager.
  MSG enter{text1, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
  const double start = now();
  velorin::win32::dispatch(form.handle(), enter);
  const double handled = now();
  PostMessageW(text1, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001u));
  settle(form.handle());
  return {now() - start, handled - start, paintTimes};
}

// One hanzi typed at the end of `input` in the input box, until the window is idle again.
QueryTime timedKey(Form1Window& form, const std::u16string& input) {
  HWND text1 = form.control(IDC_TEXT1);
  typeInto(text1, input);
  settle(form.handle());
  MSG key{text1, WM_CHAR, L'中', 1, 0, {}};
  const double start = now();
  velorin::win32::dispatch(form.handle(), key);
  const double handled = now();
  settle(form.handle());
  return {now() - start, handled - start, paintTimes};
}

void reportQuery(const std::string& name, const std::vector<QueryTime>& times) {
  const auto line = [&](const char* part, double (*of)(const QueryTime&)) {
    std::vector<double> values;
    for (const QueryTime& t : times) values.push_back(of(t));
    std::printf("%s%s %.3f ms\n", name.c_str(), part, median(values) * 1e3);
  };
  line("", [](const QueryTime& t) { return t.total; });
  line("_handler", [](const QueryTime& t) { return t.handler; });
  line("_paint_text1", [](const QueryTime& t) { return t.paint.text1; });
  line("_paint_text2", [](const QueryTime& t) { return t.paint.text2; });
  std::vector<double> paints;
  for (const QueryTime& t : times) paints.push_back(t.paint.paints1);
  std::printf("%s_paints_of_text1 %.0f times\n", name.c_str(), median(paints));
  std::fflush(stdout);
}

void clear(Form1Window& form) {
  SendMessageW(form.control(IDC_COMMAND3), BM_CLICK, 0, 0);
  settle(form.handle());
}

// Every block in use on every heap of the process, with the heap's own overhead for it:
// what the log really costs, which the process's memory counters under Wine do not tell.
double heapBytesInUse() {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
  heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
  double total = 0;
  for (HANDLE heap : heaps) {
    if (!HeapLock(heap)) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
        total += static_cast<double>(entry.cbData) + entry.cbOverhead;
      }
    }
    HeapUnlock(heap);
  }
  return total;
}

// The log grown as the program grows it, lines of `hanzi` entries put on top, until it
// holds `units`; handed over a few thousand lines at a time, which the log takes apart into
// lines just as it would one query's line. Returns the units it holds.
std::size_t growLog(Form1Window& form, std::size_t units, std::size_t hanzi, std::mt19937& random) {
  HWND results = form.control(IDC_TEXT2);
  constexpr std::size_t kChunk = 64 * 1024;
  std::u16string lines;
  std::size_t total = 0;
  while (total < units) {
    lines.clear();
    while (lines.size() < kChunk && total + lines.size() < units) {
      for (const char16_t unit : velorin::bench::randomHanzi(hanzi, random)) {
        lines += unit;
        lines += u":1601 ";
      }
      lines += u"\r\n";
    }
    velorin::win32::ResultsBox::of(results)->prepend(lines);
    total += lines.size();
  }
  settle(form.handle());
  return total;
}

// Every glyph a query can show, drawn once in the boxes' font into a DC that keeps the font
// selected while the benchmark runs. A paint then costs what the program does, not the
// system's first rasterizing of a glyph, which depends only on which characters happen to be
// in view (and a box that shows another part of the same text would seem faster or slower).
class WarmGlyphs {
 public:
  explicit WarmGlyphs(HWND box) {
    HDC screen = GetDC(box);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, 1024, 64);
    ReleaseDC(box, screen);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    oldFont_ = SelectObject(dc_, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
    std::u16string all(velorin::bench::gb2312Hanzi().begin(), velorin::bench::gb2312Hanzi().end());
    all += u"0123456789: ";
    constexpr std::size_t kChunk = 32;
    for (std::size_t at = 0; at < all.size(); at += kChunk) {
      const std::u16string chunk = all.substr(at, kChunk);
      ExtTextOutW(dc_, 0, 0, 0, nullptr, reinterpret_cast<const wchar_t*>(chunk.data()),
                  static_cast<UINT>(chunk.size()), nullptr);
    }
  }
  ~WarmGlyphs() {
    SelectObject(dc_, oldFont_);
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  WarmGlyphs(const WarmGlyphs&) = delete;
  WarmGlyphs& operator=(const WarmGlyphs&) = delete;

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ oldBitmap_;
  HGDIOBJ oldFont_;
};

void report(const char* name, double value, const char* unit) {
  std::printf("%s %.3f %s\n", name, value, unit);
  std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // --smoke: each figure once, over a small log, to show that the benchmark still runs.
  const bool smoke = argc > 1 && std::wstring(argv[1]) == L"--smoke";
  const int runs = smoke ? 1 : kRuns;
  const std::size_t largeLog = smoke ? 50'000 : kLargeLog;
  std::mt19937 random(936);
  Form1Window form(GetModuleHandleW(nullptr));
  form.show(SW_SHOWNORMAL);
  SetForegroundWindow(form.handle());
  settle(form.handle());
  const WarmGlyphs warm(form.control(IDC_TEXT1));

  std::vector<QueryTime> baseline;
  for (int run = 0; run < runs; ++run) {
    baseline.push_back(timedQuery(form, velorin::bench::randomHanzi(1, random)));
  }
  reportQuery("query_1", baseline);

  for (const std::size_t count : {std::size_t{2048}, std::size_t{8192}, std::size_t{32766}}) {
    std::vector<QueryTime> times;
    for (int run = 0; run < runs; ++run) {
      clear(form);
      times.push_back(timedQuery(form, velorin::bench::randomHanzi(count, random)));
    }
    reportQuery("query_" + std::to_string(count), times);
  }
  std::vector<QueryTime> keys;
  const std::u16string longInput = velorin::bench::randomHanzi(32766, random);
  for (int run = 0; run < runs; ++run) keys.push_back(timedKey(form, longInput));
  reportQuery("key_in_32766", keys);

  // Memory: the same 5 M units once in long lines (queries of 20 hanzi) and once in the
  // shortest (one hanzi, 9 units a line, where the cost of a line weighs most).
  for (const std::size_t hanzi : {std::size_t{20}, std::size_t{1}}) {
    clear(form);
    const double before = heapBytesInUse();
    const std::size_t units = growLog(form, largeLog, hanzi, random);
    const double after = heapBytesInUse();
    report(("log_bytes_per_unit_lines_of_" + std::to_string(hanzi)).c_str(),
           (after - before) / static_cast<double>(units), "bytes");
  }

  // A short line on top of the 5 M units now there.
  std::vector<QueryTime> onTop;
  for (int run = 0; run < runs; ++run) onTop.push_back(timedQuery(form, u"中国"));
  reportQuery("short_line_on_5M_log", onTop);
  report("log_units", static_cast<double>(GetWindowTextLengthW(form.control(IDC_TEXT2))), "units");
  return 0;
}
