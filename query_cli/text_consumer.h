#pragma once

#include <string_view>

#include "query_cli/messages.h"

namespace velorin::cli {

// What a mode of the program does with its text: the pieces in order, however the input was
// cut into them (LF inside them ends a line), then the end.
class TextConsumer {
 public:
  virtual ~TextConsumer() = default;
  // Where the text that follows comes from: the command line (`lines` false) or a stream
  // whose lines count from 1 again. Each source ends with finish().
  virtual void beginSource(const SourceName& /*source*/, bool /*lines*/) {}
  // False when the piece held an error, which has been reported: stop there.
  virtual bool take(std::u16string_view units) = 0;
  // Between two arguments of the command line, which are one text but separate words.
  virtual void endArgument() {}
  // The end of the text of a source. False on an error, reported.
  virtual bool finish() = 0;
  // The text broke off at a fault: what was written of the current line is ended, a line
  // with nothing written yet stays unwritten.
  virtual void stop() = 0;
};

}  // namespace velorin::cli
