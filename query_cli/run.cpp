#include "query_cli/run.h"

#include <memory>
#include <variant>

#include "query_cli/entry_lines.h"
#include "query_cli/help.h"
#include "query_cli/input.h"
#include "query_cli/messages.h"
#include "query_cli/options.h"
#include "query_cli/output.h"
#include "query_cli/reverse_lines.h"
#include "query_cli/table_rows.h"

namespace velorin::cli {

namespace {

// Feeds the text, from the command line or standard input, to `consumer`.
int feed(const Options& options, TextConsumer& consumer, Output& out, Output& err) {
  bool ok = true;
  if (!options.readsInput()) {
    for (std::size_t i = 0; ok && i < options.operands.size(); ++i) {
      if (i != 0) consumer.endArgument();
      ok = consumer.take(options.operands[i]);
    }
  } else {
    Input input;
    std::u16string_view piece;
    for (;;) {
      const Input::Status status = input.next(piece);
      if (status == Input::Status::End) break;
      if (status == Input::Status::Piece) {
        if (!consumer.take(piece)) return out.failed() ? kExitIoFailure : kExitBadInput;
        if (input.caughtUp()) out.flush();
        continue;
      }
      // Everything before the fault has been converted; its line is ended before the message.
      consumer.stop();
      out.finish();
      err.write(status == Input::Status::InvalidUtf8 ? invalidUtf8Message(0, input.error())
                                                     : readFailedMessage());
      if (out.failed()) return kExitIoFailure;
      return status == Input::Status::InvalidUtf8 ? kExitBadInput : kExitIoFailure;
    }
  }
  if (!ok || !consumer.finish()) return out.failed() ? kExitIoFailure : kExitBadInput;
  return kExitSuccess;
}

}  // namespace

int run(std::span<const std::u16string> arguments) {
  Output out(Stream::Output);
  Output err(Stream::Error);

  auto parsed = parseOptions(arguments);
  if (const auto* failure = std::get_if<UsageError>(&parsed)) {
    err.write(usageErrorMessage(failure->message));
    return kExitBadInput;
  }
  const Options& options = std::get<Options>(parsed);
  if (options.help) {
    out.write(helpText());
    return out.finish() ? kExitSuccess : kExitIoFailure;
  }
  if (options.version) {
    out.write(versionText());
    return out.finish() ? kExitSuccess : kExitIoFailure;
  }

  std::unique_ptr<TableRows> table;
  if (!options.columns.empty()) {
    table = std::make_unique<TableRows>(options.columns, options.all, out);
  }
  std::unique_ptr<TextConsumer> consumer;
  if (options.reverse) {
    consumer =
        std::make_unique<ReverseLines>(options.from, options.readsInput(), out, err, table.get());
  } else if (table) {
    consumer = std::move(table);
  } else {
    consumer = std::make_unique<EntryLines>(out);
  }

  int status = feed(options, *consumer, out, err);
  if (!out.finish()) {
    err.write(writeFailedMessage());
    status = kExitIoFailure;
  }
  return status;
}

}  // namespace velorin::cli
