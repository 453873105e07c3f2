#pragma once

#include <string_view>

namespace velorin::cli {

// What a mode of the program does with its text: the pieces in order, however the input was
// cut into them (LF inside them ends a line), then the end.
class TextConsumer {
 public:
  virtual ~TextConsumer() = default;
  // False when the piece held an error, which has been reported: stop there.
  virtual bool take(std::u16string_view units) = 0;
  // Between two arguments of the command line, which are one text but separate words.
  virtual void endArgument() {}
  // The end of the text. False on an error, reported.
  virtual bool finish() = 0;
  // The text broke off at a fault: what was written of the current line is ended, a line
  // with nothing written yet stays unwritten.
  virtual void stop() = 0;
};

}  // namespace velorin::cli
