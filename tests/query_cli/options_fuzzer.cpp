// Random command lines into velorin-query's option grammar, and random bytes into its file
// names: what the two walks of the grammar say must agree, and a name must lead back to the
// bytes it was made from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "query_cli/file_names.h"
#include "query_cli/options.h"

namespace {

using namespace velorin::cli;

// Arguments split at NUL; each byte one unit, as main() reads a Linux command line before it
// knows the encoding.
std::vector<std::u16string> argumentsOf(std::span<const std::uint8_t> data) {
  std::vector<std::u16string> arguments(1);
  for (const std::uint8_t byte : data) {
    if (byte == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char16_t>(byte);
    }
  }
  return arguments;
}

void checkGrammar(std::span<const std::uint8_t> data) {
  const std::vector<std::u16string> arguments = argumentsOf(data);
  const auto parsed = parseOptions(arguments);
  const std::vector<bool> names = fileNameArguments(arguments);
  if (names.size() != arguments.size()) std::abort();
  const auto* options = std::get_if<Options>(&parsed);
  if (options == nullptr) return;
  // Every file the options hold is the end of an argument the early walk marked, in order.
  std::size_t file = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (!names[i]) continue;
    if (file >= options->files.size() || !arguments[i].ends_with(options->files[file])) {
      std::abort();
    }
    ++file;
  }
  if (file != options->files.size()) std::abort();
  if (!options->help && !options->version && namedEncoding(arguments) != options->encoding) {
    std::abort();
  }
}

void checkFileName(std::span<const std::uint8_t> data, Encoding encoding) {
  const std::u16string name = decodeFileName(data, encoding);
  const std::string bytes = systemFileName(name, encoding);
  if (bytes.size() != data.size() ||
      !std::equal(bytes.begin(), bytes.end(), data.begin(),
                  [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })) {
    std::abort();
  }
  (void)shownFileName(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      checkFileName(rest, Encoding::Utf8);
      break;
    case 1:
      checkFileName(rest, Encoding::Gbk);
      break;
    case 2:
      checkFileName(rest, Encoding::Gb18030);
      break;
    default:
      checkGrammar(rest);
      break;
  }
  return 0;
}
