// velorin-query: the window's entries, tables of the other writings of the code, and the way
// back from a code to its character, on the command line.
#include <string>
#include <vector>

#include "query_cli/run.h"

#ifdef _WIN32

// Windows hands the arguments over as UTF-16 already, whatever the console's code page.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) {
    const wchar_t* const argument = argv[i];
    arguments.emplace_back(argument, argument + std::char_traits<wchar_t>::length(argument));
  }
  return velorin::cli::run(arguments, velorin::cli::Encoding::Utf8);
}

#else

#include <clocale>
#include <cstring>
#include <span>

#include "query_cli/codec/decoders.h"
#include "query_cli/file_names.h"
#include "query_cli/messages.h"
#include "query_cli/options.h"
#include "query_cli/output.h"

int main(int argc, char** argv) {
  using namespace velorin::cli;
  // The character set of the terminal and the language of the system's messages.
  std::setlocale(LC_ALL, "");

  // Option names are ASCII: read byte for byte, they show which encoding -e names before the
  // arguments can be decoded in it.
  std::vector<std::u16string> bytewise;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    bytewise.emplace_back(argument.begin(), argument.end());
  }
  const std::optional<Encoding> named = namedEncoding(bytewise);
  const Encoding encoding = named.value_or(defaultEncoding(true));

  const std::vector<bool> fileNames = fileNameArguments(bytewise);
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) {
    const std::span<const unsigned char> bytes(reinterpret_cast<unsigned char*>(argv[i]),
                                               std::strlen(argv[i]));
    if (fileNames[static_cast<std::size_t>(i - 1)]) {
      arguments.push_back(decodeFileName(bytes, encoding));
      continue;
    }
    std::u16string units(TextDecoder::maxUnits(bytes.size()), u'\0');
    TextDecoder decoder(encoding);
    auto result = decoder.decode(bytes, units.data());
    if (!result.error) result.error = decoder.finish();
    if (result.error) {
      Output(Stream::Error, named.value_or(defaultEncoding(false)))
          .write(invalidInputMessage(argumentName(static_cast<std::size_t>(i)), encoding,
                                     *result.error));
      return kExitBadInput;
    }
    units.resize(static_cast<std::size_t>(result.end - units.data()));
    arguments.push_back(std::move(units));
  }
  return run(arguments, encoding);
}

#endif
