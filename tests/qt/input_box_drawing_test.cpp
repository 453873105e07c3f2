// Text1 drawn beside the platform's own line edit in the same font and size, on the offscreen
// platform: text in every script through Qt's text engine, and the caret where the stock box
// draws it. Run once at a scale of 1 and once at 2.
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextCharFormat>
#include <QtTest>

#include "window/qt/input_box.h"

using velorin::qt::InputBox;

namespace {

// The text area only: the frames are the style's and both boxes draw them alike.
QImage textArea(QWidget* box) {
  const QImage all = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int frame = static_cast<int>(std::ceil(2 * all.devicePixelRatio()));
  return all.copy(frame, frame, all.width() - 2 * frame, all.height() - 2 * frame);
}

// The columns where a box's image differs from the same box without a caret.
QList<int> caretColumns(const QImage& shown, const QImage& hidden) {
  QList<int> columns;
  for (int x = 0; x < shown.width(); ++x) {
    for (int y = 0; y < shown.height(); ++y) {
      if (shown.pixel(x, y) != hidden.pixel(x, y)) {
        columns.append(x);
        break;
      }
    }
  }
  return columns;
}

// How unlike two drawings of a text are: the mean difference of their grey levels over
// what both cover, 0 to 255. The same glyphs a fraction of a pixel apart stay well below
// kAlike; letters reversed, unjoined or unkerned go far above it.
double difference(const QImage& a, const QImage& b) {
  const int width = std::min(a.width(), b.width());
  const int height = std::min(a.height(), b.height());
  double sum = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
  }
  return width * height > 0 ? sum / (width * height) : 255;
}
constexpr double kAlike = 16;

// Where anything but the background was drawn, as a rectangle.
QRect ink(const QImage& image) {
  QRect found;
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) found |= QRect(x, y, 1, 1);
    }
  }
  return found;
}

QString written(const QList<int>& columns) {
  QStringList all;
  for (qsizetype i = 0; i < columns.size(); ++i) {
    qsizetype j = i;
    while (j + 1 < columns.size() && columns[j + 1] == columns[j] + 1) ++j;
    all << (i == j ? QString::number(columns[i])
                   : QStringLiteral("%1-%2").arg(columns[i]).arg(columns[j]));
    i = j;
  }
  return all.join(u',');
}

// The columns that hold the selection's background.
QList<int> highlighted(const QImage& image, const QPalette& palette) {
  const QRgb highlight = palette.color(QPalette::Active, QPalette::Highlight).rgb();
  QList<int> columns;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixel(x, y) == highlight) {
        columns.append(x);
        break;
      }
    }
  }
  return columns;
}

// Two sets of columns that make the same stretches, each end within `slack` columns.
bool sameStretches(const QList<int>& a, const QList<int>& b, int slack) {
  const auto stretches = [slack](const QList<int>& columns) {
    QList<QPair<int, int>> all;
    for (int column : columns) {
      // A glyph may cover the highlight of a column or two.
      if (!all.isEmpty() && all.last().second + slack >= column) {
        all.last().second = column;
      } else {
        all.append({column, column});
      }
    }
    return all;
  };
  const auto x = stretches(a);
  const auto y = stretches(b);
  if (x.size() != y.size()) return false;
  for (qsizetype i = 0; i < x.size(); ++i) {
    if (std::abs(x[i].first - y[i].first) > slack || std::abs(x[i].second - y[i].second) > slack)
      return false;
  }
  return true;
}

QString describe(const QImage& ours, const QImage& stock) {
  int differ = 0;
  int first = -1;
  for (int y = 0; y < std::min(ours.height(), stock.height()); ++y) {
    for (int x = 0; x < std::min(ours.width(), stock.width()); ++x) {
      if (ours.pixel(x, y) != stock.pixel(x, y)) {
        if (first < 0) first = x;
        ++differ;
      }
    }
  }
  const QRect a = ink(ours);
  const QRect b = ink(stock);
  return QStringLiteral(
             "%1 pixels differ, the first in column %2, by %11 on average; drawn "
             "at %3,%4 %5x%6 (stock %7,%8 %9x%10)")
      .arg(differ)
      .arg(first)
      .arg(a.x())
      .arg(a.y())
      .arg(a.width())
      .arg(a.height())
      .arg(b.x())
      .arg(b.y())
      .arg(b.width())
      .arg(b.height())
      .arg(difference(ours.copy(a), stock.copy(a.x(), b.y(), a.width(), a.height())));
}

}  // namespace

class InputBoxDrawingTest : public QObject {
  Q_OBJECT

 private:
  QWidget* window_ = nullptr;
  InputBox* ours_ = nullptr;
  QLineEdit* stock_ = nullptr;
  QLineEdit* elsewhere_ = nullptr;

 private slots:
  void init() {
    window_ = new QWidget;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    window_->setFont(font);
    ours_ = new InputBox(window_);
    stock_ = new QLineEdit(window_);
    elsewhere_ = new QLineEdit(window_);
    ours_->setGeometry(10, 10, 220, 24);
    stock_->setGeometry(10, 40, 220, 24);
    elsewhere_->setGeometry(10, 70, 220, 24);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    // Neither box has the focus, and so neither draws a caret, until a test gives it.
    elsewhere_->setFocus();
    QTRY_VERIFY(elsewhere_->hasFocus());
  }
  void cleanup() { delete window_; }

  void drawsTextAsTheStockLineEdit_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("Hebrew: right-aligned, in reading order") << QStringLiteral("שלום עולם");
    QTest::newRow("Arabic: joined, right to left") << QStringLiteral("سلام عليكم");
    QTest::newRow("a Hebrew word inside Latin") << QStringLiteral("abc שלום def");
    QTest::newRow("Latin kerning") << QStringLiteral("AV To Wa");
    QTest::newRow("a soft hyphen is not drawn") << QStringLiteral("co\u00ADop");
    QTest::newRow("ideographs among Latin") << QStringLiteral("中国 AV 人");
  }
  void drawsTextAsTheStockLineEdit() {
    QFETCH(QString, text);
    ours_->setText(text);
    stock_->setText(text);
    ours_->setSelection(0, 0);
    stock_->setCursorPosition(0);
    const QImage ours = textArea(ours_);
    const QImage stock = textArea(stock_);
    // The same glyphs, joined, ordered and kerned alike, within a pixel of the same x. A line
    // with a taller fallback font may sit a few pixels higher in the stock box, which centres
    // the ink of the whole text; and a right-aligned line's fraction of a pixel may differ.
    const QRect oursInk = ink(ours);
    const QRect stockInk = ink(stock);
    QVERIFY2(!stockInk.isEmpty(), "the stock box drew nothing");
    QVERIFY2(
        std::abs(oursInk.x() - stockInk.x()) <= 1 &&
            std::abs(oursInk.width() - stockInk.width()) <= 1 &&
            std::abs(oursInk.height() - stockInk.height()) <= 1 &&
            difference(ours.copy(oursInk), stock.copy(oursInk.x(), stockInk.y(), oursInk.width(),
                                                      oursInk.height())) < kAlike,
        qPrintable(describe(ours, stock)));
  }

  void selectionIsDrawnAsTheStockLineEdit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::newRow("part of a Hebrew word") << QStringLiteral("abc שלום def") << 5 << 2;
    QTest::newRow("across the change of direction") << QStringLiteral("abc שלום def") << 2 << 4;
  }
  void selectionIsDrawnAsTheStockLineEdit() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    ours_->setText(text);
    stock_->setText(text);
    stock_->setFocus();
    QTRY_VERIFY(stock_->hasFocus());
    stock_->setSelection(start, length);
    const QList<int> stock = highlighted(textArea(stock_), stock_->palette());
    const QString stockSelected = stock_->selectedText();
    ours_->setFocus();
    QTRY_VERIFY(ours_->hasFocus());
    ours_->setSelection(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    QCOMPARE(ours_->selectedText(), stockSelected);
    const QList<int> ours = highlighted(textArea(ours_), ours_->palette());
    QVERIFY2(!stock.isEmpty(), "the stock box highlighted nothing");
    // The same stretches, each end within two pixels: where the direction changes the stock
    // engine widens its highlight a little.
    const int slack = static_cast<int>(std::ceil(2 * ours_->devicePixelRatioF()));
    QVERIFY2(
        sameStretches(ours, stock, slack),
        qPrintable(
            QStringLiteral("highlighted %1, the stock box %2").arg(written(ours), written(stock))));
  }

  // An input method's formats, as fcitx5 sends them while it converts: the segment being
  // converted in the selection's colours, the rest with a dashed underline.
  void preeditIsDrawnInTheInputMethodsFormats() {
    QTextCharFormat converting;
    converting.setBackground(stock_->palette().brush(QPalette::Highlight));
    converting.setForeground(stock_->palette().brush(QPalette::HighlightedText));
    QTextCharFormat rest;
    rest.setUnderlineStyle(QTextCharFormat::DashUnderline);
    const QList<QInputMethodEvent::Attribute> attributes = {
        {QInputMethodEvent::TextFormat, 0, 5, converting},
        {QInputMethodEvent::TextFormat, 5, 3, rest},
        {QInputMethodEvent::Cursor, 8, 0, QVariant()},
    };
    QImage images[2];
    QWidget* boxes[2] = {ours_, stock_};
    for (int i = 0; i < 2; ++i) {
      boxes[i]->setFocus();
      QTRY_VERIFY(boxes[i]->hasFocus());
      QInputMethodEvent event(QStringLiteral("zhongguo"), attributes);
      QApplication::sendEvent(boxes[i], &event);
      images[i] = textArea(boxes[i]);
    }
    const QList<int> ours = highlighted(images[0], ours_->palette());
    const QList<int> stock = highlighted(images[1], stock_->palette());
    QVERIFY2(!stock.isEmpty(), "the stock box highlighted no segment");
    const int slack = static_cast<int>(std::ceil(2 * ours_->devicePixelRatioF()));
    QVERIFY2(
        sameStretches(ours, stock, slack),
        qPrintable(
            QStringLiteral("highlighted %1, the stock box %2").arg(written(ours), written(stock))));
    // And the whole preedit as the stock box draws it: the rest with dashes, not a solid line.
    const QRect inkOurs = ink(images[0]);
    const QRect inkStock = ink(images[1]);
    QVERIFY2(std::abs(inkOurs.width() - inkStock.width()) <= slack &&
                 difference(images[0].copy(inkOurs),
                            images[1].copy(inkOurs.x(), inkStock.y(), inkOurs.width(),
                                           inkOurs.height())) < kAlike,
             qPrintable(describe(images[0], images[1])));
  }

  void caretStandsWhereTheStockBoxDrawsIt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("after a letter") << QStringLiteral("Velorin") << 1;
    QTest::newRow("after ideographs") << QStringLiteral("中国人") << 2;
    QTest::newRow("at the end") << QStringLiteral("中国 abc") << 6;
  }
  void caretStandsWhereTheStockBoxDrawsIt() {
    QFETCH(QString, text);
    QFETCH(int, position);
    ours_->setText(text);
    stock_->setText(text);
    ours_->setSelection(static_cast<std::size_t>(position), 0);
    stock_->setCursorPosition(position);
    const QImage oursHidden = textArea(ours_);
    const QImage stockHidden = textArea(stock_);
    stock_->setFocus();
    QTRY_VERIFY(stock_->hasFocus());
    const QList<int> stock = caretColumns(textArea(stock_), stockHidden);
    ours_->setFocus();
    QTRY_VERIFY(ours_->hasFocus());
    ours_->setSelection(static_cast<std::size_t>(position), 0);
    const QList<int> ours = caretColumns(textArea(ours_), oursHidden);
    QVERIFY2(!stock.isEmpty(), "the stock box drew no caret");
    QVERIFY2(ours == stock, qPrintable(QStringLiteral("the caret changed columns %1, the stock "
                                                      "box's %2")
                                           .arg(written(ours), written(stock))));
  }
};

QTEST_MAIN(InputBoxDrawingTest)
#include "input_box_drawing_test.moc"
