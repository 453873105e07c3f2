// The real Qt window under load: a query of 32,766 random GB2312 hanzi from the press of
// Enter until the window is idle again (painted included), on a fresh window and on one whose
// log already holds 5,000,000 characters, and the memory the log costs per character.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/random_hanzi.h"
#include "window/qt/form1_window.h"
#include "window/qt/input_box.h"
#include "window/qt/results_box.h"

namespace {

using velorin::TextBox;
using velorin::qt::Form1Window;
using velorin::qt::InputBox;

constexpr std::size_t kInputLength = 32766;
constexpr std::size_t kLargeLog = 5'000'000;

using velorin::bench::randomHanzi;

// Until nothing is left to do: posted events, the update requests and their painting.
void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

std::unique_ptr<Form1Window> shownWindow() {
  auto window = std::make_unique<Form1Window>();
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) std::fprintf(stderr, "window not exposed\n");
  settle();
  return window;
}

InputBox* text1Of(Form1Window& window) {
  return window.findChild<InputBox*>("Text1");
}

std::size_t residentBytes() {
  malloc_trim(0);
  long pages = 0;
  long resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// One query from Enter until idle; the split between the handler and the painting after it.
void timedQuery(Form1Window& window, double& handlerMs, double& paintMs) {
  QElapsedTimer timer;
  timer.start();
  QTest::keyClick(text1Of(window), Qt::Key_Return);
  const qint64 handled = timer.nsecsElapsed();
  settle();
  handlerMs += static_cast<double>(handled) / 1e6;
  paintMs += static_cast<double>(timer.nsecsElapsed() - handled) / 1e6;
}

void report(benchmark::State& state, double handlerMs, double paintMs) {
  const auto n = static_cast<double>(state.iterations());
  state.counters["handler_ms"] = handlerMs / n;
  state.counters["paint_ms"] = paintMs / n;
}

void BM_QueryFromEnterOnFreshWindow(benchmark::State& state) {
  std::mt19937 random(936);
  const std::u16string input = randomHanzi(kInputLength, random);
  double handlerMs = 0;
  double paintMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto window = shownWindow();
    window->setText(TextBox::Text1, input);
    settle();
    state.ResumeTiming();
    timedQuery(*window, handlerMs, paintMs);
    state.PauseTiming();
    window.reset();
    settle();
    state.ResumeTiming();
  }
  report(state, handlerMs, paintMs);
}
BENCHMARK(BM_QueryFromEnterOnFreshWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_QueryFromEnterOnLargeLog(benchmark::State& state) {
  std::mt19937 random(936);
  auto window = shownWindow();
  // A log the program wrote itself: queries of every length up to the largest.
  std::uniform_int_distribution<std::size_t> length(1, kInputLength);
  while (window->text(TextBox::Text2).size() < kLargeLog) {
    window->setText(TextBox::Text1, randomHanzi(length(random), random));
    QTest::keyClick(text1Of(*window), Qt::Key_Return);
  }
  settle();
  state.counters["log_chars_before"] = static_cast<double>(window->text(TextBox::Text2).size());
  const std::u16string input = randomHanzi(kInputLength, random);
  double handlerMs = 0;
  double paintMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    window->setText(TextBox::Text1, input);
    settle();
    state.ResumeTiming();
    timedQuery(*window, handlerMs, paintMs);
  }
  report(state, handlerMs, paintMs);
}
BENCHMARK(BM_QueryFromEnterOnLargeLog)->Unit(benchmark::kMillisecond)->Iterations(20);

// Where the painting after a query goes: one box repainted alone, the query's result in both.
void BM_RepaintBoxAfterQuery(benchmark::State& state) {
  std::mt19937 random(936);
  auto window = shownWindow();
  window->setText(TextBox::Text1, randomHanzi(kInputLength, random));
  QTest::keyClick(text1Of(*window), Qt::Key_Return);
  settle();
  QWidget* box = state.range(0) == 1 ? static_cast<QWidget*>(text1Of(*window))
                                     : window->findChild<QWidget*>("Text2");
  for (auto _ : state) {
    box->update();
    settle();
  }
  state.SetLabel(state.range(0) == 1 ? "Text1" : "Text2");
}
BENCHMARK(BM_RepaintBoxAfterQuery)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A query from Enter until idle on a window in use (its fonts measured), of one hanzi and of
// the largest input, side by side.
void BM_QueryFromEnterInUse(benchmark::State& state) {
  std::mt19937 random(936);
  auto window = shownWindow();
  const std::size_t length = state.range(0) == 1 ? 1 : kInputLength;
  std::vector<std::u16string> inputs;
  for (int i = 0; i < 8; ++i) inputs.push_back(randomHanzi(length, random));
  for (const std::u16string& input : inputs) {  // every hanzi of the inputs measured once
    window->setText(TextBox::Text1, input);
    QTest::keyClick(text1Of(*window), Qt::Key_Return);
  }
  window->setText(TextBox::Text2, u"");
  settle();
  double handlerMs = 0;
  double paintMs = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    window->setText(TextBox::Text1, inputs[next++ % inputs.size()]);
    settle();
    state.ResumeTiming();
    timedQuery(*window, handlerMs, paintMs);
  }
  report(state, handlerMs, paintMs);
  state.SetLabel(state.range(0) == 1 ? "1 hanzi" : "32766 hanzi");
}
BENCHMARK(BM_QueryFromEnterInUse)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(40);

// A key typed at the end of Text1, from the key until idle: an empty box beside a full one.
void BM_KeyIntoText1(benchmark::State& state) {
  std::mt19937 random(936);
  auto window = shownWindow();
  std::u16string text;
  if (state.range(0) == 2) text = randomHanzi(kInputLength, random);
  // Hanzi among Latin words and Hebrew, which go through the text engine in runs.
  while (state.range(0) == 3 && text.size() < kInputLength)
    text += randomHanzi(8, random) + u" Velorin AV To שלום עולם ";
  window->setText(TextBox::Text1, text);
  settle();
  InputBox* box = text1Of(*window);
  for (auto _ : state) {
    QTest::keyClick(box, Qt::Key_A);
    settle();
  }
  const char* labels[] = {"", "empty", "32766 hanzi", "32766 mixed scripts"};
  state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_KeyIntoText1)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The share of a core the idle window takes over 10 s, the caret blinking in Text1: empty
// beside full.
void BM_IdleWithText1(benchmark::State& state) {
  std::mt19937 random(936);
  auto window = shownWindow();
  window->setText(TextBox::Text1, state.range(0) == 1 ? u"" : randomHanzi(kInputLength, random));
  // The caret blinks only in the active window's focused box.
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window.get())) std::fprintf(stderr, "window not active\n");
  window->setFocus(TextBox::Text1);
  settle();
  for (auto _ : state) {
    const double before = processCpuSeconds();
    // A plain event loop: QTest::qWait would wake every few milliseconds itself.
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    state.counters["cpu_percent"] = (processCpuSeconds() - before) / 10.0 * 100.0;
  }
  state.SetLabel(state.range(0) == 1 ? "empty" : "32766 hanzi");
}
BENCHMARK(BM_IdleWithText1)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1);

// Resident memory gained per character the log gained, over 20 largest queries.
void BM_LogMemoryPerCharacter(benchmark::State& state) {
  std::mt19937 random(936);
  std::vector<std::u16string> inputs;
  for (int i = 0; i < 20; ++i) inputs.push_back(randomHanzi(kInputLength, random));
  for (auto _ : state) {
    auto window = shownWindow();
    window->setText(TextBox::Text1, inputs[0]);
    settle();
    const std::size_t before = residentBytes();
    for (const std::u16string& input : inputs) {
      window->setText(TextBox::Text1, input);
      QTest::keyClick(text1Of(*window), Qt::Key_Return);
      settle();
    }
    const std::size_t after = residentBytes();
    const auto logChars = static_cast<double>(window->text(TextBox::Text2).size());
    state.counters["log_chars"] = logChars;
    state.counters["rss_growth_MB"] = static_cast<double>(after - before) / 1e6;
    state.counters["bytes_per_char"] = static_cast<double>(after - before) / logChars;
  }
}
BENCHMARK(BM_LogMemoryPerCharacter)->Unit(benchmark::kMillisecond)->Iterations(1);

// A session's worth of pasted queries of every kind of character: GB2312 hanzi, other GBK
// hanzi, punctuation, ASCII and emoji, 1 to 2,000 characters each.
std::u16string mixedInput(std::mt19937& random) {
  static const std::u16string others = u"丂丄丅丆丏丒乚乛乢乣乤乥乧乨乪乫";
  static const std::u16string symbols = u"，。、；：？！“”（）《》【】—…·";
  static const std::u16string ascii = u"abcdefghijklmnopqrstuvwxyz 0123456789";
  std::uniform_int_distribution<std::size_t> length(1, 2000);
  std::uniform_int_distribution<int> kind(0, 9);
  std::u16string text;
  for (std::size_t n = length(random); text.size() < n;) {
    const int k = kind(random);
    if (k < 5) {
      text += randomHanzi(1, random);
    } else if (k < 6) {
      text += others[random() % others.size()];
    } else if (k < 7) {
      text += symbols[random() % symbols.size()];
    } else if (k < 9) {
      text += ascii[random() % ascii.size()];
    } else {
      text += u"\U0001F600";
    }
  }
  return text;
}

// Resident and heap memory gained per character the log gained, over 400 mixed queries
// pasted with Ctrl+V over the selected last input, as a person works through a list.
void BM_LogMemoryMixedQueries(benchmark::State& state) {
  std::mt19937 random(936);
  std::vector<std::u16string> inputs;
  for (int i = 0; i < 400; ++i) inputs.push_back(mixedInput(random));
  for (auto _ : state) {
    auto window = shownWindow();
    InputBox* box = text1Of(*window);
    const auto paste = [&](const std::u16string& input) {
      QGuiApplication::clipboard()->setText(QString::fromStdU16String(input));
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      QTest::keyClick(box, Qt::Key_Return);
      settle();
    };
    for (int i = 0; i < 20; ++i) paste(inputs[static_cast<std::size_t>(i)]);  // warmed up
    window->setText(TextBox::Text2, u"");
    settle();
    const std::size_t before = residentBytes();
    const std::size_t heapBefore = mallinfo2().uordblks;
    for (const std::u16string& input : inputs) paste(input);
    const std::size_t after = residentBytes();
    const std::size_t heapAfter = mallinfo2().uordblks;
    const auto logChars = static_cast<double>(window->text(TextBox::Text2).size());
    state.counters["log_chars"] = logChars;
    state.counters["rss_growth_MB"] =
        (static_cast<double>(after) - static_cast<double>(before)) / 1e6;
    state.counters["bytes_per_char"] =
        (static_cast<double>(after) - static_cast<double>(before)) / logChars;
    state.counters["heap_bytes_per_char"] =
        (static_cast<double>(heapAfter) - static_cast<double>(heapBefore)) / logChars;
  }
}
BENCHMARK(BM_LogMemoryMixedQueries)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
