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

struct Streams {
  Output& out;
  Output& err;
  Encoding input;
  bool chosen;  // the encoding was named on the command line
  Encoding names;
};

// What became of one source: its exit status, and whether the run goes on to the next.
struct Outcome {
  int status = kExitSuccess;
  bool goesOn = true;
};

Outcome stopped(const Output& out) {
  return {out.failed() ? kExitIoFailure : kExitBadInput, false};
}

Outcome feedArguments(const Options& options, TextConsumer& consumer, Streams& streams) {
  consumer.beginSource(SourceName{}, false);
  bool ok = true;
  for (std::size_t i = 0; ok && i < options.operands.size(); ++i) {
    if (i != 0) consumer.endArgument();
    ok = consumer.take(options.operands[i]);
  }
  // The command line is one query and so one line, however much of it has an entry: ""
  // gives an empty line as " " does.
  if (!ok || !consumer.take(u"\n") || !consumer.finish()) return stopped(streams.out);
  return {};
}

Outcome feedStream(ReadStream stream, const SourceName& name, TextConsumer& consumer,
                   Streams& streams) {
  Input input(std::move(stream), streams.input, streams.chosen);
  consumer.beginSource(name, true);
  std::u16string_view piece;
  for (;;) {
    const Input::Status status = input.next(piece);
    if (status == Input::Status::End) break;
    if (status == Input::Status::Piece) {
      if (!consumer.take(piece)) return stopped(streams.out);
      // The reader is waiting for more: a line whose end has come is shown now, not when
      // the writer next sends something.
      if (!input.pieceReady()) streams.out.flush();
      continue;
    }
    // Everything before the fault has been converted; its line is ended before the message.
    consumer.stop();
    streams.out.flush();
    if (status == Input::Status::InvalidInput) {
      streams.err.write(invalidInputMessage(name, input.encoding(), input.error()));
      return stopped(streams.out);
    }
    streams.err.write(readFailedMessage(name, systemReason(input.readError())));
    streams.err.flush();
    return {kExitIoFailure, !streams.out.failed()};
  }
  if (!consumer.finish()) return stopped(streams.out);
  return {};
}

int feedFiles(const Options& options, TextConsumer& consumer, Streams& streams) {
  std::vector<std::u16string> standardInput{u"-"};
  const auto& files = options.files.empty() ? standardInput : options.files;
  int status = kExitSuccess;
  for (const std::u16string& file : files) {
    Outcome outcome;
    if (file == u"-") {
      outcome = feedStream(ReadStream(), standardInputName(), consumer, streams);
    } else {
      ReadStream stream;
      if (stream.open(file, streams.names)) {
        outcome = feedStream(std::move(stream), fileName(file), consumer, streams);
      } else {
        streams.out.flush();
        streams.err.write(openFailedMessage(fileName(file), systemReason(stream.error())));
        streams.err.flush();
        outcome.status = kExitIoFailure;
      }
    }
    if (outcome.status != kExitSuccess) status = outcome.status;
    if (!outcome.goesOn) break;
  }
  return status;
}

// Writes --help or --version, and says so when it cannot.
int writeText(std::u16string_view text, Output& out, Output& err) {
  out.write(text);
  if (out.finish()) return kExitSuccess;
  err.write(writeFailedMessage(systemReason(out.error())));
  return kExitIoFailure;
}

}  // namespace

int run(std::span<const std::u16string> arguments, Encoding nameEncoding) {
  const std::optional<Encoding> named = namedEncoding(arguments);
  Output out(Stream::Output, named.value_or(defaultEncoding(false)));
  Output err(Stream::Error, named.value_or(defaultEncoding(false)));

  auto parsed = parseOptions(arguments);
  if (const auto* failure = std::get_if<UsageError>(&parsed)) {
    err.write(usageErrorMessage(failure->message));
    return kExitBadInput;
  }
  const Options& options = std::get<Options>(parsed);
  if (options.help) return writeText(helpText(), out, err);
  if (options.version) return writeText(versionText(), out, err);

  for (const std::u16string& operand : options.operands) {
    if (namesAFile(operand, nameEncoding)) err.write(namesAFileNote(operand));
  }
  err.flush();

  std::unique_ptr<TableRows> table;
  if (!options.columns.empty()) {
    table = std::make_unique<TableRows>(options.columns, options.all, out);
  }
  std::unique_ptr<TextConsumer> consumer;
  if (options.reverse) {
    consumer = std::make_unique<ReverseLines>(options.from, out, err, table.get());
  } else if (table) {
    consumer = std::move(table);
  } else {
    consumer = std::make_unique<EntryLines>(out);
  }

  Streams streams{out, err, options.encoding.value_or(defaultEncoding(true)),
                  options.encoding.has_value(), nameEncoding};
  int status = options.readsInput() ? feedFiles(options, *consumer, streams)
                                    : feedArguments(options, *consumer, streams).status;
  if (!out.finish()) {
    err.write(writeFailedMessage(systemReason(out.error())));
    status = kExitIoFailure;
  }
  return status;
}

}  // namespace velorin::cli
